#include <string>

#include "ScreenEdges.h"
#include "SkillFixture.h"
#include "skills/weapons/Skill30017.h"

namespace {

using skilltest::SkillWorld;

class Lancet : public SkillWorld {
  protected:
    Game::Skill30017View* View() { return WeaponView<Game::Skill30017View>(30017); }
    static int Hp(Game::MonsterEntity* m) { return m->GetMonsterModel()->Hp(); }
};

TEST_F(Lancet, FreezesEveryMonsterOnItsWayWithoutDamageUntilItsDurationEnds) {
    ASSERT_NE(Hero(), nullptr);
    // Both on one line from the hero (bodies sit 0.56 above the feet): the lance crosses both.
    Game::MonsterEntity* near = PlaceMonster(1041, {3.f, -0.5f, 0.f});
    Game::MonsterEntity* far = PlaceMonster(1041, {6.f, -1.f, 0.f});
    ASSERT_TRUE(near && far);
    const int nearHp = Hp(near);
    const int farHp = Hp(far);
    ASSERT_NE(Grant(30017), nullptr);
    Game::Skill30017View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.5);
    EXPECT_TRUE(near->Freezed());
    EXPECT_TRUE(far->Freezed());
    EXPECT_EQ(view->Frozen().size(), 2u);
    EXPECT_EQ(Hp(near), nearHp);
    EXPECT_EQ(Hp(far), farHp);
    // Duration 2 s: the lance goes and both thaw.
    Step(1.6);
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_FALSE(near->Freezed());
    EXPECT_FALSE(far->Freezed());
    EXPECT_TRUE(view->Frozen().empty());
}

TEST_F(Lancet, TwoLancesThroughOneMonsterListItOnce) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* elite = PlaceMonster(1041, {3.f, -0.5f, 0.f});
    ASSERT_NE(elite, nullptr);
    ASSERT_NE(Grant(30017), nullptr);
    Game::Skill30017View* view = View();
    ASSERT_NE(view, nullptr);
    // A second volley at once: the first lance leaves now, the second 0.1 s later.
    view->ExcuteSkill();
    Step(0.5);
    EXPECT_TRUE(elite->Freezed());
    EXPECT_EQ(view->Frozen().size(), 1u);
    Step(1.6);
    EXPECT_FALSE(elite->Freezed());
}

TEST_F(Lancet, AMonsterGoneMeanwhileLeavesItsSuccessorAlone) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* first = PlaceMonster(1001, {3.f, -0.2f, 0.f});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Grant(30017), nullptr);
    Game::Skill30017View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.4);
    ASSERT_TRUE(first->Freezed());
    ASSERT_EQ(view->Frozen().size(), 1u);
    first->GetMonsterModel()->Change(-1000, 0.f, 0, 0, 0);
    // It dissolves and goes back to its pool; the next grub may wear its view.
    Step(1.0);
    Game::MonsterEntity* next = PlaceMonster(1001, {3.f, -0.2f, 0.f});
    ASSERT_NE(next, nullptr);
    // Frozen by something else (the freeze drop): the lance's end must not thaw it.
    next->Freeze(true);
    Step(0.8);
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_TRUE(view->Frozen().empty());
    EXPECT_TRUE(next->Freezed());
}

TEST_F(Lancet, TheScreenEdgeTakesItBack) {
    ASSERT_NE(Hero(), nullptr);
    skilltest::ScreenEdges edges(injector);
    ASSERT_TRUE(edges.Placed());
    ASSERT_NE(Grant(30017), nullptr);
    Game::Skill30017View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.1);
    ASSERT_EQ(view->ItemCount(), 1u);
    // 20 units a second reach any edge within 0.6 s, well before the duration's 2 s.
    Step(0.7);
    EXPECT_EQ(view->ItemCount(), 0u);
}

struct LancetLevel {
    int level;
    float cd;
    float duration;
    float scope;
};

class LancetLevels : public Lancet, public ::testing::WithParamInterface<LancetLevel> {};

TEST_P(LancetLevels, OneLanceAtTwentyWhateverTheRowAndTheRowsTimes) {
    const LancetLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* model = Grant(30017, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    EXPECT_EQ(model->Amount(), 1);
    EXPECT_FLOAT_EQ(model->Speed(), 20.f);
    Game::Skill30017View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Amount, 1);
    // Not scaled by 1.5 like table speeds.
    EXPECT_FLOAT_EQ(view->Speed(), 20.f);
    EXPECT_FLOAT_EQ(view->Cd, c.cd);
    EXPECT_FLOAT_EQ(view->Duration, c.duration);
    EXPECT_FLOAT_EQ(view->Scope, c.scope);
    EXPECT_EQ(view->AudioId, 0);
    Step(0.35);
    EXPECT_EQ(view->ItemCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, LancetLevels,
                         ::testing::Values(LancetLevel{1, 6.f, 2.f, 1.f}, LancetLevel{2, 6.f, 2.5f, 1.f},
                                           LancetLevel{3, 5.5f, 2.5f, 1.3f}, LancetLevel{4, 5.5f, 3.f, 1.3f},
                                           LancetLevel{5, 5.f, 3.5f, 1.6f}),
                         [](const ::testing::TestParamInfo<LancetLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
