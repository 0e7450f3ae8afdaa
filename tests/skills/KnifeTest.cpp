/*
 * Checks how the knife weapon aims, spreads, scales by level and spends its pierce. The tests
 * steer it as the game does, by broadcasting input events and granting levels, then step the world
 * and read the live knives from the weapon's view. Aim follows the joystick angle, while the
 * spread of later knives follows the stop direction the hero's view keeps from the last walk.
 * Damage is read as lost monster life, from real flight in one test and from contacts sent by hand
 * in another.
 */
#include <cmath>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "skills/weapons/Skill30004.h"

namespace {

using Game::Skill30004ItemView;
using Game::Skill30004View;
using Game::StopDir;
using skilltest::Holds;

// Hero 2001's innate bonus is life, so the rows' damage stands as it is.
constexpr int kHero = 2001;

class Knife : public skilltest::SkillWorld {
  protected:
    // This name hides the base template, hence the qualified call. The hero has to exist before
    // the weapon is granted; without one the result is null, which the caller must check.
    Skill30004View* Fire(int level = 1) {
        return Hero(kHero) ? SkillWorld::Fire<Skill30004View>(30004, level) : nullptr;
    }
    static std::vector<Skill30004ItemView*> Knives(const Skill30004View& view) {
        return view.LiveItemsOf<Skill30004ItemView>();
    }
    // The stick pushed along (x, y) and let go, as the joystick reports it.
    void WalkAndStop(float x, float y) {
        Game::EventManager::GameInputEndEvent.BroadCastEvent();  // the first release only arms it
        Game::EventManager::GameInputCoordinateEvent.BroadCastEvent(x, y);
        Game::EventManager::GameInputEndEvent.BroadCastEvent();
        Game::EventManager::GameInputCoordinateEvent.BroadCastEvent(0.f, 0.f);
    }
};

TEST_F(Knife, TheFirstKnifeLeavesToTheRightUntilTheStickTurnsIt) {
    Skill30004View* view = Fire();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->RotateAngle(), -90.f);
    ASSERT_TRUE(WaitForItems(*view, 1));
    Skill30004ItemView* knife = Knives(*view).front();
    EXPECT_FLOAT_EQ(knife->LocalEulerAngles().z, -90.f);
    EXPECT_FLOAT_EQ(knife->Scale().x, 1.f);
    EXPECT_FLOAT_EQ(knife->Speed(), 12.f);
    const engine::Vec3 start = knife->Position();
    // At 12 units a second, 0.25 s covers 3 units; the bound of 2.5 leaves room for a knife that
    // starts a few frames late.
    Step(0.25);
    EXPECT_GT(knife->Position().x - start.x, 2.5f);
    EXPECT_NEAR(knife->Position().y, start.y, 1e-3f);
    // The duration (1 s) ends the volley; the next one (1.2 s) goes the stick's way.
    Game::EventManager::GameInputJoystickAngleEvent.BroadCastEvent(45.f);
    EXPECT_FLOAT_EQ(view->RotateAngle(), 45.f);
    // With the 0.25 s already stepped this makes up the full second of the duration, so the first
    // volley is gone and the next front knife belongs to the new one.
    Step(0.75);
    EXPECT_EQ(view->ItemCount(), 0u);
    ASSERT_TRUE(WaitForItems(*view, 1));
    EXPECT_FLOAT_EQ(Knives(*view).front()->LocalEulerAngles().z, 45.f);
}

// A true spread flag asks that at least one of the later knives stands off the hero on that axis;
// a false one asks that none does.
struct SpreadCase {
    const char* name;
    float walkX, walkY;
    StopDir dir;
    bool spreadX, spreadY;
};

class KnifeSpread : public Knife, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(KnifeSpread, LaterKnivesSpreadAcrossTheWayTheHeroLastWalked) {
    const SpreadCase& c = GetParam();
    Game::PlayerEntity* hero = Hero(kHero);
    ASSERT_NE(hero, nullptr);
    WalkAndStop(c.walkX, c.walkY);
    ASSERT_EQ(hero->GetPlayerView()->GetStopDir(), c.dir);
    // Level 5: five knives a volley, 1 s apart.
    ASSERT_NE(Grant(30004, 5), nullptr);
    auto* view = WeaponView<Skill30004View>(30004);
    ASSERT_NE(view, nullptr);
    // Knives that do not fly show where they left.
    view->SetSpeed(0.f);
    // A knife that left with the row's speed before the change disqualifies its volley, so the
    // wait runs on to one thrown wholly at speed 0. The 150 frames are 2.5 s, enough for a second
    // volley at a 1 s cooldown.
    auto standing = [&] {
        std::vector<Skill30004ItemView*> knives = Knives(*view);
        for (Skill30004ItemView* k : knives)
            if (k->Speed() != 0.f)
                return false;
        return knives.size() == 5u;
    };
    for (int i = 0; i < 150 && !standing(); ++i)
        Step(1.0 / 60.0);
    ASSERT_TRUE(standing());
    const engine::Vec3 heroPos = hero->GetPlayerView()->Position();
    std::vector<Skill30004ItemView*> knives = Knives(*view);
    // The first knife leaves from the hero's own position; only those after it are offset, so the
    // loop below starts at 1.
    EXPECT_NEAR(knives[0]->Position().x, heroPos.x, 1e-4f);
    EXPECT_NEAR(knives[0]->Position().y, heroPos.y, 1e-4f);
    bool movedX = false;
    bool movedY = false;
    for (size_t i = 1; i < knives.size(); ++i) {
        const float dx = knives[i]->Position().x - heroPos.x;
        const float dy = knives[i]->Position().y - heroPos.y;
        EXPECT_LE(std::fabs(dx), 0.45f + 1e-4f);
        EXPECT_LE(std::fabs(dy), 0.55f + 1e-4f);
        // The flags gather over all later knives, so a single offset close to zero does not fail
        // an axis that should spread, while one stray knife does fail an axis that should not.
        movedX |= std::fabs(dx) > 1e-4f;
        movedY |= std::fabs(dy) > 1e-4f;
    }
    EXPECT_EQ(movedX, c.spreadX);
    EXPECT_EQ(movedY, c.spreadY);
}

// Walking along one axis spreads the knives along the other.
INSTANTIATE_TEST_SUITE_P(StopDirs, KnifeSpread,
                         ::testing::Values(SpreadCase{"Sideways", 1.f, 0.f, StopDir::X, false, true},
                                           SpreadCase{"Up", 0.f, 1.f, StopDir::Y, true, false},
                                           SpreadCase{"Diagonally", 1.f, 1.f, StopDir::XY, true, true}),
                         [](const ::testing::TestParamInfo<SpreadCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(Knife, EachLevelTakesItsRow) {
    ASSERT_NE(Hero(kHero), nullptr);
    struct Row {
        int amount, penetrate, minDamage, maxDamage;
        float cd, duration, speed;
    };
    // KnifeTable, speed × 1.5.
    const Row rows[] = {
        {1, 0, 4, 7, 1.2f, 1.f, 12.f}, {2, 0, 4, 7, 1.2f, 1.f, 12.f},  {3, 0, 5, 9, 1.2f, 1.f, 12.f},
        {4, 1, 5, 9, 1.2f, 1.f, 12.f}, {5, 1, 7, 11, 1.0f, 1.f, 12.f},
    };
    // Each grant raises the weapon by one level, so the rows have to be checked in order on the
    // same hero.
    for (int level = 1; level <= 5; ++level) {
        Game::ActiveSkillModel* model = Grant(30004);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->LV(), level);
        auto* view = WeaponView<Skill30004View>(30004);
        ASSERT_NE(view, nullptr);
        const Row& r = rows[level - 1];
        SCOPED_TRACE(level);
        EXPECT_EQ(view->Amount, r.amount);
        EXPECT_EQ(view->Penetrate, r.penetrate);
        EXPECT_FLOAT_EQ(view->Cd, r.cd);
        EXPECT_FLOAT_EQ(view->Duration, r.duration);
        EXPECT_FLOAT_EQ(view->Speed(), r.speed);
        // Knives are thrown silently.
        EXPECT_EQ(view->AudioId, 0);
        // Fifty samples may miss the extremes of a roll, so the row's damage serves as outer
        // bounds and not as exact values.
        const auto [lo, hi] = skilltest::DamageRange(*model, 50);
        EXPECT_GE(lo, r.minDamage);
        EXPECT_LE(hi, r.maxDamage);
    }
}

TEST_F(Knife, AMonsterContactRollsTwiceAndCostsAPierce) {
    ASSERT_NE(Hero(kHero), nullptr);
    // Both stand 40 units below the hero, out of the knife's way, so the only contacts are those
    // sent by hand.
    Game::MonsterEntity* first = PlaceMonster(1021, {0.f, -40.f, 0.f});
    Game::MonsterEntity* second = PlaceMonster(1021, {3.f, -40.f, 0.f});
    ASSERT_TRUE(first && second);
    // Level 4: Penetrate 1, two contacts; 5..9 a roll.
    ASSERT_NE(Grant(30004, 4), nullptr);
    auto* view = WeaponView<Skill30004View>(30004);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 1));
    Skill30004ItemView* knife = Knives(*view).front();
    // Knives never hear of the screen edges.
    for (Game::GlobalEnum::Layer l : knife->TargetLayers())
        EXPECT_NE(l, Game::GlobalEnum::Layer::CameraRange);

    const int hp1 = first->GetMonsterModel()->Hp();
    const int hp2 = second->GetMonsterModel()->Hp();
    knife->SendTriggerEnterEvent(knife, first->View());
    const int lost1 = hp1 - first->GetMonsterModel()->Hp();
    EXPECT_GE(lost1, 2 * 5);
    EXPECT_LE(lost1, 2 * 9);
    // The first contact uses up the one pierce and the knife stays in the volley; the second finds
    // 0 left and takes it out, yet still deals its full two rolls, 10 to 18 life.
    EXPECT_EQ(knife->Penetrate, 0);
    EXPECT_TRUE(Holds(*view, knife));
    knife->SendTriggerEnterEvent(knife, second->View());
    const int lost2 = hp2 - second->GetMonsterModel()->Hp();
    EXPECT_GE(lost2, 2 * 5);
    EXPECT_LE(lost2, 2 * 9);
    EXPECT_FALSE(Holds(*view, knife));
}

TEST_F(Knife, AKnifeInFlightStopsAtTheFirstMonsterAtLevelOne) {
    ASSERT_NE(Hero(kHero), nullptr);
    Game::MonsterEntity* near = PlaceMonster(1021, {2.f, -0.36f, 0.f});
    Game::MonsterEntity* far = PlaceMonster(1021, {4.f, -0.36f, 0.f});
    ASSERT_TRUE(near && far);
    const int nearHp = near->GetMonsterModel()->Hp();
    const int farHp = far->GetMonsterModel()->Hp();
    ASSERT_NE(Grant(30004), nullptr);
    auto* view = WeaponView<Skill30004View>(30004);
    ASSERT_NE(view, nullptr);
    // Half a second is up to 6 units of flight, past the far monster at 4, and still short of the
    // 1 s duration. An untouched far monster and an empty volley therefore mean that the near one
    // stopped the knife.
    Step(0.5);
    const int lost = nearHp - near->GetMonsterModel()->Hp();
    EXPECT_GE(lost, 2 * 4);
    EXPECT_LE(lost, 2 * 7);
    EXPECT_EQ(far->GetMonsterModel()->Hp(), farHp);
    EXPECT_EQ(view->ItemCount(), 0u);
}

}  // namespace
