/*
 * Checks weapon 30013 in a stepped game world: a thrown bomb hits, rebounds, stops with its fuse
 * lit and may then leave a blast. The flight tests go through Arm, which sets up hero, target and
 * weapon, and then UntilHit, which steps to the first contact; damage is read there as life lost
 * since a value noted beforehand. The BombDraw tests check the chance rule and its random source
 * without a world. The level suite compares each level's row with the view and then with the bombs
 * it threw.
 */
#include <algorithm>
#include <random>
#include <string>

#include "SkillFixture.h"
#include "skills/weapons/Skill30013.h"

namespace {

using skilltest::SkillWorld;

class Bomb : public SkillWorld {
  protected:
    Game::Skill30013View* View() { return WeaponView<Game::Skill30013View>(30013); }

    // The hero, an elite of 850 life on the bomb's way and the bomb weapon; `rebound` and `chance`
    // replace the row's before the first bomb leaves.
    Game::Skill30013View* Arm(int rebound, float chance) {
        // Failures come back as null because gtest's ASSERT macros can only stand in a function
        // returning void; the callers assert on the result instead.
        if (!Hero())
            return nullptr;
        // Its body sits 0.56 above its feet: this puts it on the line from the hero.
        target = PlaceMonster(1041, {3.f, -0.5f, 0.f});
        // The target stands before the weapon is granted, so there is a monster to aim at when the
        // first bomb leaves.
        if (!target || !Grant(30013))
            return nullptr;
        Game::Skill30013View* view = View();
        if (!view)
            return nullptr;
        // This has to happen before a frame runs, because a bomb carries its own copy of both
        // values. With 2 the bomb has one rebound left after its first hit; with 1 that hit stops
        // it.
        view->Rebound = rebound;
        view->ExplosionChance = chance;
        return view;
    }
    // Runs frames until the target was hit (at most a second); the bomb's speed is 6.75.
    bool UntilHit(int hpBefore) {
        // Sixty steps at 6.75 a second cover 6.75 units, over twice the 3 to the target. Stopping
        // on the frame of the contact lets the caller look at the bomb before it flies on or its
        // fuse runs out.
        for (int i = 0; i < 60 && Lost(target, hpBefore) == 0; ++i)
            Step(1.0 / 60.0);
        // False when the second passed without a hit, so the caller's ASSERT_TRUE ends the test
        // there.
        return Lost(target, hpBefore) > 0;
    }

    // Null until Arm places it, so UntilHit may only follow an Arm that returned a view.
    Game::MonsterEntity* target = nullptr;
};

TEST_F(Bomb, FirstVolleyHitsTwiceAndReboundsTowardTheNextMark) {
    Game::Skill30013View* view = Arm(2, 0.5f);
    ASSERT_NE(view, nullptr);
    const int hp = target->GetMonsterModel()->Hp();
    ASSERT_TRUE(UntilHit(hp));
    // Two rolls of 6..9.
    EXPECT_GE(Lost(target, hp), 12);
    EXPECT_LE(Lost(target, hp), 18);
    ASSERT_EQ(view->Bombs().size(), 1u);
    Game::Skill30013ItemView* bomb = view->Bombs().front();
    // One rebound left: it flies on toward a new mark.
    EXPECT_EQ(bomb->Rebound, 1);
    EXPECT_FALSE(bomb->FuseLit());
    EXPECT_FLOAT_EQ(bomb->Speed(), 6.75f);
    // Longer than the half-second fuse, so one lit too early, at the first hit, would have had
    // time to run out.
    Step(0.6);
    EXPECT_EQ(view->BlastCount(), 0u);
}

// One rebound and a chance of 1 leave nothing to luck: the first hit stops the bomb, and even the
// highest draw, 100, blows.
TEST_F(Bomb, ItsLastReboundStopsItAndHalfASecondLaterItBlowsOnce) {
    Game::Skill30013View* view = Arm(1, 1.f);
    ASSERT_NE(view, nullptr);
    const int hp = target->GetMonsterModel()->Hp();
    ASSERT_TRUE(UntilHit(hp));
    ASSERT_EQ(view->Bombs().size(), 1u);
    Game::Skill30013ItemView* bomb = view->Bombs().front();
    EXPECT_TRUE(bomb->FuseLit());
    EXPECT_FLOAT_EQ(bomb->Speed(), 0.f);
    // Kept by value, since the bomb is gone by the time the blast has come.
    const engine::Vec3 at = bomb->Position();
    // A second monster inside the blast's reach, clear of the bomb and of the first.
    Game::MonsterEntity* other = PlaceMonster(1041, {at.x - 0.8f, at.y - 1.2f, 0.f});
    ASSERT_NE(other, nullptr);
    // Both lives are noted after the contact hit, so the losses below hold the blast's damage
    // alone.
    const int targetHp = target->GetMonsterModel()->Hp();
    const int otherHp = other->GetMonsterModel()->Hp();
    EXPECT_EQ(view->BlastCount(), 0u);
    EXPECT_EQ(view->ItemCount(), 1u);
    int blasts = 0;
    size_t last = 0;
    for (int i = 0; i < 30; ++i) {
        Step(1.0 / 60.0);
        // Counts the rises of BlastCount, as one reading at the end could not tell a single blast
        // from several in turn. `last` also follows the count down, so a blast starting after
        // another has ended is still seen.
        if (view->BlastCount() > last)
            ++blasts;
        last = view->BlastCount();
    }
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(view->ItemCount(), 0u);
    // The blast's first monster takes the row's 25, the other an ordinary roll of 6..9.
    const int a = Lost(target, targetHp);
    // Which of the two the blast meets first is left open, so the losses are judged as a pair: 25
    // and 7 pass either way round, while 25 and 25 fail because the smaller is above 9.
    const int b = Lost(other, otherHp);
    EXPECT_EQ(std::min(a, b) >= 6 && std::min(a, b) <= 9 && std::max(a, b) == 25, true)
        << "losses " << a << " and " << b;
    // Its particles end and it goes back; no bomb is left to blow again.
    Step(1.5);
    EXPECT_EQ(view->BlastCount(), 0u);
    EXPECT_EQ(Lost(target, targetHp), a);
}

TEST_F(Bomb, AFailedDrawLeavesNoBlast) {
    // No draw of 0..100 is below zero.
    Game::Skill30013View* view = Arm(1, -1.f);
    ASSERT_NE(view, nullptr);
    const int hp = target->GetMonsterModel()->Hp();
    ASSERT_TRUE(UntilHit(hp));
    const int afterHit = target->GetMonsterModel()->Hp();
    // Outlasts the half-second fuse. The bomb must leave the view's items even when no blast
    // follows, and the target keeps the life it had after the contact.
    Step(0.7);
    EXPECT_EQ(view->BlastCount(), 0u);
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_EQ(target->GetMonsterModel()->Hp(), afterHit);
}

// With a chance of 1 the fuse would surely end in a blast, so none within a second, twice the
// fuse's length, shows that taking the bomb back also cancels what was pending.
TEST_F(Bomb, ABombTakenBackBeforeItsFuseEndsNeverBlows) {
    Game::Skill30013View* view = Arm(1, 1.f);
    ASSERT_NE(view, nullptr);
    const int hp = target->GetMonsterModel()->Hp();
    ASSERT_TRUE(UntilHit(hp));
    ASSERT_EQ(view->Bombs().size(), 1u);
    ASSERT_TRUE(view->Bombs().front()->FuseLit());
    const int afterHit = target->GetMonsterModel()->Hp();
    view->DisposeAllItems();
    Step(1.0);
    EXPECT_EQ(view->BlastCount(), 0u);
    EXPECT_EQ(target->GetMonsterModel()->Hp(), afterHit);
}

struct Draw {
    int draw;
    float chance;
    bool blows;
};

// The bound is inclusive: at 0.5 a draw of 50 blows and 51 does not. Hence 0 blows even at chance
// 0, and it takes a chance below zero to rule a blast out.
TEST(BombDraw, ADrawBlowsWhenItsHundredthIsAtMostTheChance) {
    // The pairs at 0.7 and 0.9 sit right on the edge because neither number is exact as a float; a
    // careless comparison could drop the draws 70 or 90.
    for (const Draw& c :
         {Draw{0, 0.5f, true}, Draw{50, 0.5f, true}, Draw{51, 0.5f, false}, Draw{100, 0.5f, false},
          Draw{70, 0.7f, true}, Draw{71, 0.7f, false}, Draw{90, 0.9f, true}, Draw{91, 0.9f, false},
          Draw{100, 1.f, true}, Draw{0, 0.f, true}, Draw{1, 0.f, false}, Draw{0, -1.f, false}})
        EXPECT_EQ(Game::Skill30013::Explodes(c.draw, c.chance), c.blows)
            << "draw " << c.draw << " chance " << c.chance;
}

TEST(BombDraw, TheDrawIsOneIntegerOfZeroToAHundredFromTheGameRandom) {
    // Put back afterwards: the generator is the whole game's.
    const std::mt19937 saved = Game::Random::Generator();
    // Forty seeds that all fell on one side of 50 would leave the other outcome untried; the two
    // flags rule that out.
    bool sawBlow = false;
    bool sawDud = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Game::Random::Seed(seed);
        const int draw = Game::Tools::RandomInt(0, 101);
        // Seeding again rewinds the generator, so DrawExplosion must meet the very number just
        // drawn. Another range or kind of draw would disagree on some seeds.
        Game::Random::Seed(seed);
        const bool blows = Game::Skill30013::DrawExplosion(0.5f);
        EXPECT_EQ(blows, draw <= 50) << "seed " << seed << " draw " << draw;
        (blows ? sawBlow : sawDud) = true;
    }
    EXPECT_TRUE(sawBlow);
    EXPECT_TRUE(sawDud);
    // The checks above are EXPECTs, which carry on after a failure, so this line is reached either
    // way.
    Game::Random::Generator() = saved;
}

// The blasts come straight from the pool, without a bomb, so that two can be held side by side.
// TakeHitDamage gives the armed amount once and is empty before arming and after that one hit.
TEST_F(Bomb, EachBlastCarriesItsOwnDamageForItsFirstMonsterOnly) {
    ASSERT_NE(Hero(), nullptr);
    std::vector<Game::Skill30013BombView*> blasts;
    for (int i = 0; i < 2; ++i)
        pools->Spawn<Game::Skill30013BombView>(Game::GlobalEnum::PoolType::ParticalEntity,
                                               Game::Skill30013View::HitKey,
                                               [&](Game::Skill30013BombView* b) { blasts.push_back(b); });
    // The callbacks may come on a later frame, so up to five are run. They write into `blasts` by
    // reference and have to come while this test lasts.
    for (int i = 0; i < 5 && blasts.size() < 2; ++i)
        h.RunFrames(1);
    ASSERT_EQ(blasts.size(), 2u);
    // The same object handed out twice would share one damage value and make the checks below
    // meaningless.
    ASSERT_NE(blasts[0], blasts[1]);
    for (Game::Skill30013BombView* b : blasts) {
        injector.Inject(b);
        b->Init();
        EXPECT_FALSE(b->TakeHitDamage().has_value());
    }
    blasts[0]->Arm(25);
    blasts[1]->Arm(40);
    EXPECT_EQ(blasts[0]->TakeHitDamage(), std::optional<int>(25));
    EXPECT_FALSE(blasts[0]->TakeHitDamage().has_value());
    // The first blast's hit left the second armed.
    EXPECT_EQ(blasts[1]->TakeHitDamage(), std::optional<int>(40));
    // No weapon was granted here, so no view will hand these back to the pool.
    for (Game::Skill30013BombView* b : blasts)
        pools->DeSpawn(b, true);
}

// The expected numbers are written out instead of being read from the tables, so a changed row
// shows up as a failure.
struct BombLevel {
    int level;
    int amount;
    float scope;
    int rebound;
    float chance;
    int bombDamage;
    int lowest;  // row damage x 1.1 (the hero's attack), cut toward zero
    int highest;
};

// Bomb brings the helpers and gtest's mixin the row, so each level runs as a test of its own in a
// new world.
class BombLevels : public Bomb, public ::testing::WithParamInterface<BombLevel> {};

TEST_P(BombLevels, TheViewAndEachBombTakeTheRow) {
    const BombLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* model = Grant(30013, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    Game::Skill30013View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Amount, c.amount);
    EXPECT_FLOAT_EQ(view->Cd, 2.5f);
    EXPECT_FLOAT_EQ(view->Speed(), 6.75f);
    EXPECT_FLOAT_EQ(view->Scope, c.scope);
    EXPECT_EQ(view->Rebound, c.rebound);
    EXPECT_FLOAT_EQ(view->ExplosionChance, c.chance);
    EXPECT_EQ(view->BombDamage, c.bombDamage);
    // It throws silently.
    EXPECT_EQ(view->AudioId, 0);
    const auto [lo, hi] = skilltest::DamageRange(*model, 400);
    EXPECT_EQ(lo, c.lowest);
    EXPECT_EQ(hi, c.highest);
    // One bomb leaves per 0.1 s, plus 0.05 s to spare: 0.15 s for one, 0.35 s for three. That is
    // far below the 2.5 s cool-down, so no second volley joins the count.
    Step(0.1 * c.amount + 0.05);
    ASSERT_EQ(view->Bombs().size(), static_cast<size_t>(c.amount));
    for (Game::Skill30013ItemView* bomb : view->Bombs()) {
        // No monster was placed, so no hit has used up a rebound yet.
        EXPECT_EQ(bomb->Rebound, c.rebound);
        EXPECT_FLOAT_EQ(bomb->ExplosionChance, c.chance);
        EXPECT_EQ(bomb->BombDamage, c.bombDamage);
        EXPECT_FLOAT_EQ(bomb->Scale().x, c.scope);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BombLevels,
                         ::testing::Values(BombLevel{1, 1, 1.f, 2, 0.5f, 25, 6, 9},
                                           BombLevel{2, 1, 1.f, 3, 0.5f, 30, 6, 9},
                                           BombLevel{3, 2, 1.f, 3, 0.5f, 30, 8, 12},
                                           BombLevel{4, 2, 1.f, 4, 0.7f, 40, 8, 12},
                                           BombLevel{5, 3, 1.2f, 4, 0.9f, 55, 11, 15}),
                         [](const ::testing::TestParamInfo<BombLevel>& info) {
                             // Names the cases Level1 to Level5 in place of gtest's indexes, which
                             // start at 0.
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
