/*
 * Runs weapon 30008, a ring around the hero that hurts the monsters inside it at a fixed interval,
 * in a simulated skill world. The strike tests place monsters, grant the weapon, advance time with
 * Step or Strikes and judge the result by lost health. The view's Inside set links contact with
 * the ring to the strikes, so several tests check it beside the health. Time windows are chosen to
 * end between two multiples of the cool-down, so changing a row's Cd means working out the
 * expected counts again.
 */
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "skills/weapons/Skill30008.h"

namespace {

using skilltest::SkillWorld;

class Aura : public SkillWorld {
  protected:
    Game::Skill30008View* View() { return WeaponView<Game::Skill30008View>(30008); }
    static int Hp(Game::MonsterEntity* m) { return m->GetMonsterModel()->Hp(); }
    static Game::MonsterView* ViewOf(Game::MonsterEntity* m) {
        return dynamic_cast<Game::MonsterView*>(m->View());
    }

    // Frames until the view went back to its pool; the timer is not run on the frame that took it, so
    // no strike falls between its end and the next spawn.
    bool UntilGone(const Game::ViewBase* view) {
        // The bound turns a view that never comes back into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 300; ++i) {
            h.RunFrames(1);
            if (view->Disposed())
                return true;
            timer->Update();
        }
        return false;
    }
    // The losses of `m`, one per frame it was struck, over `seconds`.
    std::vector<int> Strikes(Game::MonsterEntity* m, double seconds) {
        std::vector<int> losses;
        // Adding 0.5 before the cut rounds to the nearest frame, so 1.75 s gives 105 frames and
        // 1.7 s gives 102 even if the product lands a hair below the whole number.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            const int before = Hp(m);
            Step(1.0 / 60.0);
            // Two hits in one frame would merge into a single entry holding their sum, so the
            // number of entries alone does not prove one roll per strike; the size of each loss
            // has to be checked too.
            if (Hp(m) < before)
                losses.push_back(before - Hp(m));
        }
        return losses;
    }
};

TEST_F(Aura, StrikesAtOnceOnALevelAndThenEveryCdOneRollEach) {
    ASSERT_NE(Hero(), nullptr);
    // Super armour: the push does not carry it out of the ring.
    Game::MonsterEntity* elite = PlaceMonster(1041, {0.5f, -0.3f, 0.f});
    ASSERT_NE(elite, nullptr);
    Game::ActiveSkillModel* model = Grant(30008);
    ASSERT_NE(model, nullptr);
    Game::Skill30008View* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Aura(), nullptr);
    Step(0.1);
    ASSERT_TRUE(view->Inside().Contains(elite->View()));
    // Taking the attributes over restarts the strikes with one at once.
    int hp = Hp(elite);
    // The model is the one already granted, so the figures stay the same and only the restart
    // shows. No Step lies between the two health readings, so the strike must happen inside this
    // call.
    view->LevelUp(*model);
    // One roll costs 4 to 6. A second roll would bring the loss to at least 8, so the upper bound
    // also rules out a double hit.
    EXPECT_GE(hp - Hp(elite), 4);
    EXPECT_LE(hp - Hp(elite), 6);
    // Then none for a while, and one every 0.8 s.
    hp = Hp(elite);
    Step(0.7);
    EXPECT_EQ(Hp(elite), hp);
    // Counted from the restart, this window runs from 0.7 s to 2.45 s. The strikes at 0.8, 1.6 and
    // 2.4 s fall inside it and the next, at 3.2 s, does not. The extra 0.05 s keeps the third
    // clear of the edge.
    const std::vector<int> strikes = Strikes(elite, 0.8 * 3 - 0.7 + 0.05);
    ASSERT_EQ(strikes.size(), 3u);
    for (int loss : strikes) {
        EXPECT_GE(loss, 4);
        EXPECT_LE(loss, 6);
    }
}

TEST_F(Aura, LeavesWhatStandsOutsideAndForgetsWhatWalkedOut) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* inside = PlaceMonster(1041, {0.5f, -0.3f, 0.f});
    Game::MonsterEntity* outside = PlaceMonster(1041, {5.f, -0.3f, 0.f});
    ASSERT_TRUE(inside && outside);
    ASSERT_NE(Grant(30008), nullptr);
    Game::Skill30008View* view = View();
    ASSERT_NE(view, nullptr);
    const int outsideHp = Hp(outside);
    // Counting starts after the grant, so a strike made during it is not included. The strikes at
    // 0.8 and 1.6 s fit into 1.7 s; the one at 2.4 s does not.
    EXPECT_EQ(Strikes(inside, 1.7).size(), 2u);
    EXPECT_EQ(Hp(outside), outsideHp);
    EXPECT_FALSE(view->Inside().Contains(outside->View()));
    // The monster is moved directly, without dying, so its entry has to go because it left the
    // ring. The short Step after this gives the physics time to report the exit.
    inside->SetPosition({5.f, 3.f, 0.f});
    Step(0.1);
    EXPECT_FALSE(view->Inside().Contains(inside->View()));
    // The window spans two cool-downs, so an entry that had stayed behind would show up as a loss.
    EXPECT_TRUE(Strikes(inside, 1.7).empty());
}

// A push needs both flags. Each of the two negative cases clears just one of them, so a failure
// tells which side was ignored.
struct PushCase {
    const char* name;
    bool monsterYields;
    bool weaponPushes;
    bool pushed;
};

class AuraPush : public Aura, public ::testing::WithParamInterface<PushCase> {};

TEST_P(AuraPush, PushesBackOnlyWhenBothSidesAllowIt) {
    const PushCase& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* elite = PlaceMonster(1041, {0.6f, -0.3f, 0.f});
    ASSERT_NE(elite, nullptr);
    // Set before the grant so that the first strike already meets the wanted value. This monster
    // has super armour by default, so the cases that let it yield depend on this line.
    ViewOf(elite)->RepelType = c.monsterYields;
    ASSERT_NE(Grant(30008), nullptr);
    Game::Skill30008View* view = View();
    ASSERT_NE(view, nullptr);
    // The row sets it for the aura; the other cases clear it.
    EXPECT_TRUE(view->RepelType);
    view->RepelType = c.weaponPushes;
    const engine::Vec3 start = elite->View()->Position();
    const int hp = Hp(elite);
    // Long enough for the strike at 0.8 s and too short for the one at 1.6 s, so the distance
    // comes from a single push.
    Step(0.9);
    // Without a strike the cases that expect no movement would pass for the wrong reason, so the
    // hit is required first.
    ASSERT_LT(Hp(elite), hp);
    const engine::Vec3 now = elite->View()->Position();
    // The monster stands to the right of the hero, so a push away from him raises x.
    if (c.pushed)
        EXPECT_GT(now.x - start.x, 0.05f) << "pushed away from the hero";
    else
        EXPECT_NEAR(now.x, start.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sides, AuraPush,
                         ::testing::Values(PushCase{"Both", true, true, true},
                                           PushCase{"SuperArmour", false, true, false},
                                           PushCase{"WeaponWithout", true, false, false}),
                         [](const ::testing::TestParamInfo<PushCase>& info) { return info.param.name; });

TEST_F(Aura, AMonsterGoneMeanwhileIsNeverStruckThroughItsRecycledView) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* first = PlaceMonster(1001, {0.5f, -0.3f, 0.f});
    ASSERT_NE(first, nullptr);
    // A push could carry the monster out of the ring and remove its entry, and the test needs that
    // entry to be there when the monster dies.
    ViewOf(first)->RepelType = false;
    ASSERT_NE(Grant(30008), nullptr);
    Game::Skill30008View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.1);
    Game::ViewBase* firstView = first->View();
    ASSERT_TRUE(view->Inside().Contains(firstView));
    // Its exit goes unheard (it leaves the reported layers first): only the handle can tell this
    // entry from the next monster that wears the view.
    firstView->SetLayer(Game::GlobalEnum::Layer::Default);
    Step(0.1);
    first->GetMonsterModel()->Change(-1000, 0.f, 0, 0, 0);
    // It dissolves and goes back to its pool; the next grub wears its view, far outside the ring.
    ASSERT_TRUE(UntilGone(firstView));
    Game::MonsterEntity* next = PlaceMonster(1001, {6.f, 3.f, 0.f});
    ASSERT_NE(next, nullptr);
    ViewOf(next)->RepelType = false;
    // The rest of the test only means something if both monsters share one view. If the pool's
    // order of reuse changes, this line reports it instead of letting the test pass emptily.
    EXPECT_EQ(next->View(), firstView) << "the pool was expected to hand the view out again";
    const int hp = Hp(next);
    // Two seconds hold at least two strikes at 0.8 s, so a leftover entry matched by view alone
    // would cost the new monster health.
    Step(2.0);
    EXPECT_EQ(Hp(next), hp);
    EXPECT_FALSE(view->Inside().Contains(next->View()));
}

// The timer drives the strikes and the view holds the ring, so the test pauses and resumes both.
TEST_F(Aura, PauseHoldsTheStrikesAndTheRingAndDisposeGivesTheRingBack) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* elite = PlaceMonster(1041, {0.5f, -0.3f, 0.f});
    ASSERT_NE(elite, nullptr);
    ASSERT_NE(Grant(30008), nullptr);
    Game::Skill30008View* view = View();
    ASSERT_NE(view, nullptr);
    Game::Skill30008ItemView* aura = view->Aura();
    ASSERT_NE(aura, nullptr);
    Step(0.1);
    timer->Pause(true);
    view->Pause(true);
    EXPECT_TRUE(aura->Paused());
    const int hp = Hp(elite);
    Step(2.0);
    EXPECT_EQ(Hp(elite), hp);
    timer->Pause(false);
    view->Pause(false);
    EXPECT_FALSE(aura->Paused());
    // One second is longer than the 0.8 s cool-down, so a strike is due wherever in the interval
    // the pause fell.
    EXPECT_FALSE(Strikes(elite, 1.0).empty());
    view->Dispose();
    EXPECT_EQ(view->Aura(), nullptr);
    // The pointer was taken before the disposal, since the view no longer gives it out. It can
    // still be read because the ring returns to a pool.
    EXPECT_TRUE(aura->Disposed());
    EXPECT_EQ(view->Inside().Size(), 0u);
    // The timer no longer holds a task for the view.
    const int after = Hp(elite);
    Step(2.0);
    EXPECT_EQ(Hp(elite), after);
}

TEST_F(Aura, ARingWhoseObjectIsHiddenEndsAndStillGoesBackToItsPool) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30008), nullptr);
    Game::Skill30008View* view = View();
    ASSERT_NE(view, nullptr);
    Game::Skill30008ItemView* aura = view->Aura();
    ASSERT_NE(aura, nullptr);
    // Hiding the object must end the ring within this call: the next two checks run without a Step
    // in between.
    aura->GetObject().SetActive(false);
    EXPECT_TRUE(aura->Disposed());
    EXPECT_EQ(view->Aura(), nullptr);
    // Strikes without a ring do nothing.
    Step(1.0);
    view->Dispose();
    // The parent is checked only after the weapon is disposed, so the ring may be moved out at any
    // point up to then.
    EXPECT_NE(aura->GetTransform().Parent(), &view->GetTransform()) << "left under the weapon";
}

struct AuraLevel {
    int level;
    float cd;
    float scope;
    int damageMin;  // row damage x 1.1 (the hero's attack), cut toward zero
    int damageMax;
    bool view2;
    bool view3;
};

class AuraLevels : public Aura, public ::testing::WithParamInterface<AuraLevel> {};

TEST_P(AuraLevels, RowsGiveTheTimesTheRadiusAndTheLooks) {
    const AuraLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* model = Grant(30008, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    Game::Skill30008View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Level, c.level);
    EXPECT_EQ(view->MaxLevel, 5);
    EXPECT_FLOAT_EQ(view->Cd, c.cd);
    EXPECT_FLOAT_EQ(view->Scope, c.scope);
    EXPECT_EQ(view->AudioId, 0);
    EXPECT_EQ(skilltest::DamageRange(*model, 400), std::make_pair(c.damageMin, c.damageMax));
    Game::Skill30008ItemView* aura = view->Aura();
    ASSERT_NE(aura, nullptr);
    // The scope is applied directly as the ring's scale, equally on both axes, so the ring stays
    // round.
    EXPECT_FLOAT_EQ(aura->Scale().x, c.scope);
    EXPECT_FLOAT_EQ(aura->Scale().y, c.scope);
    EXPECT_EQ(aura->View2Shown(), c.view2);
    EXPECT_EQ(aura->View3Shown(), c.view3);
}

INSTANTIATE_TEST_SUITE_P(Rows, AuraLevels,
                         ::testing::Values(AuraLevel{1, 0.8f, 1.0f, 4, 6, false, false},
                                           AuraLevel{2, 0.8f, 1.2f, 5, 7, true, false},
                                           AuraLevel{3, 0.7f, 1.2f, 6, 8, true, false},
                                           AuraLevel{4, 0.7f, 1.4f, 7, 11, true, false},
                                           AuraLevel{5, 0.6f, 1.6f, 9, 13, true, true}),
                         [](const ::testing::TestParamInfo<AuraLevel>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique; the level number gives both.
                             return "Level" + std::to_string(info.param.level);
                         });

// At 2.3 from the hero the monster is beyond the ring at scope 1.0 and within reach at scope 1.6.
TEST_F(Aura, TheWiderRingOfTheTopLevelReachesWhatTheFirstDoesNot) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* elite = PlaceMonster(1041, {2.3f, -0.3f, 0.f});
    ASSERT_NE(elite, nullptr);
    ASSERT_NE(Grant(30008), nullptr);
    EXPECT_TRUE(Strikes(elite, 1.7).empty());
    // The second argument is the number of levels to add: 1 from the first grant plus 4 makes 5,
    // as the next line checks.
    ASSERT_NE(Grant(30008, 4), nullptr);
    ASSERT_EQ(View()->Level, 5);
    // Level 5 strikes every 0.6 s, so 1.3 s leaves room for two strikes.
    EXPECT_FALSE(Strikes(elite, 1.3).empty());
}

}  // namespace
