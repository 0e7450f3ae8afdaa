#include <algorithm>
#include <vector>

#include "ScreenEdges.h"
#include "SkillFixture.h"
#include "skills/weapons/Skill30004.h"
#include "skills/weapons/Skill30011.h"

namespace {

using Game::Skill30011ItemView;
using Game::Skill30011View;
using skilltest::Holds;
using skilltest::WrapDegrees;

// Hero 2001's innate bonus is life, so the rows' damage stands as it is.
constexpr int kHero = 2001;

class Cross : public skilltest::SkillWorld {
  protected:
    Skill30011View* Fire(int level = 1) { return SkillWorld::Fire<Skill30011View>(30011, level); }
    static std::vector<Skill30011ItemView*> Crosses(const Skill30011View& view) {
        return view.LiveItemsOf<Skill30011ItemView>();
    }
};

TEST_F(Cross, EachCrossOfAVolleyGoesToOneOfTheNearestMonsters) {
    ASSERT_NE(Hero(kHero), nullptr);
    // Placed out of order; the fourth is one too many for level 4's three crosses.
    ASSERT_NE(PlaceMonster(1021, {-4.f, 0.f, 0.f}), nullptr);
    ASSERT_NE(PlaceMonster(1021, {0.f, -5.f, 0.f}), nullptr);
    ASSERT_NE(PlaceMonster(1021, {2.f, 0.f, 0.f}), nullptr);
    ASSERT_NE(PlaceMonster(1021, {0.f, 3.f, 0.f}), nullptr);
    Skill30011View* view = Fire(4);
    ASSERT_NE(view, nullptr);
    std::vector<float> headings;
    for (size_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(WaitForItems(*view, n));
        headings.push_back(WrapDegrees(Crosses(*view).back()->LocalEulerAngles().z));
    }
    // Nearest first: right (2), up (3), left (4); the one below (5) gets none.
    EXPECT_NEAR(headings[0], -90.f, 0.5f);
    EXPECT_NEAR(headings[1], 0.f, 0.5f);
    EXPECT_NEAR(headings[2], 90.f, 0.5f);
    Step(0.2);
    EXPECT_EQ(view->ItemCount(), 3u);
}

TEST_F(Cross, EmptyPlacesOfTheVolleyStillThrowACross) {
    ASSERT_NE(Hero(kHero), nullptr);
    ASSERT_NE(PlaceMonster(1021, {0.f, 3.f, 0.f}), nullptr);
    // Level 2: two crosses, one monster.
    Skill30011View* view = Fire(2);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 2));
    EXPECT_NEAR(WrapDegrees(Crosses(*view).front()->LocalEulerAngles().z), 0.f, 0.5f);
}

TEST_F(Cross, ItFliesThreeAndAHalfOutThenBackPastTheHeroToTheEdge) {
    skilltest::ScreenEdges edges(injector);
    ASSERT_TRUE(edges.Placed());
    h.RunFrames(1);
    Game::PlayerEntity* hero = Hero(kHero);
    ASSERT_NE(hero, nullptr);
    // Too far to be reached: it only sets the way.
    ASSERT_NE(PlaceMonster(1021, {-6.f, 0.f, 0.f}), nullptr);
    Skill30011View* view = Fire();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 1));
    Skill30011ItemView* cross = Crosses(*view).front();
    const engine::Vec3 start = cross->MoveStartPos;
    EXPECT_NEAR(start.x, hero->GetPlayerView()->Position().x, 1e-4f);
    EXPECT_NEAR(start.y, hero->GetPlayerView()->Position().y, 1e-4f);
    // Out at 7.5 a second: 3.5 takes under half a second.
    float leftMost = 0.f;
    for (int i = 0; i < 40; ++i) {
        Step(1.0 / 60.0);
        leftMost = std::min(leftMost, cross->Position().x);
    }
    EXPECT_NEAR(leftMost, start.x - 3.5f, 1e-3f);
    EXPECT_NEAR(WrapDegrees(cross->LocalEulerAngles().z), -90.f, 0.5f);
    EXPECT_NEAR(cross->Position().y, start.y, 1e-3f);
    // Back through the start and on to the right.
    Step(0.6);
    EXPECT_GT(cross->Position().x, start.x + 1.f);
    ASSERT_TRUE(Holds(*view, cross));
    // The right edge (9.6 off) ends it.
    Step(1.2);
    EXPECT_FALSE(Holds(*view, cross));
}

TEST_F(Cross, EachLevelTakesItsRow) {
    ASSERT_NE(Hero(kHero), nullptr);
    struct Row {
        int amount, minDamage, maxDamage;
        float cd, speed;
    };
    // CrossTable, speed × 1.5; no duration.
    const Row rows[] = {
        {1, 7, 10, 2.f, 7.5f},   {2, 7, 10, 2.f, 7.5f},    {2, 9, 13, 2.f, 8.25f},
        {3, 9, 13, 1.8f, 8.25f}, {4, 12, 17, 1.8f, 8.25f},
    };
    for (int level = 1; level <= 5; ++level) {
        Game::ActiveSkillModel* model = Grant(30011);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->LV(), level);
        auto* view = WeaponView<Skill30011View>(30011);
        ASSERT_NE(view, nullptr);
        const Row& r = rows[level - 1];
        SCOPED_TRACE(level);
        EXPECT_EQ(view->Amount, r.amount);
        EXPECT_FLOAT_EQ(view->Cd, r.cd);
        EXPECT_FLOAT_EQ(view->Duration, 0.f);
        EXPECT_FLOAT_EQ(view->Speed(), r.speed);
        // The cross is thrown silently.
        EXPECT_EQ(view->AudioId, 0);
        const auto [lo, hi] = skilltest::DamageRange(*model, 50);
        EXPECT_GE(lo, r.minDamage);
        EXPECT_LE(hi, r.maxDamage);
    }
}

TEST_F(Cross, ItPassesThroughMonstersWithTwoRollsEach) {
    ASSERT_NE(Hero(kHero), nullptr);
    // Both on the way out; the cross aims at the nearer one's feet, 0.36 below its circle.
    Game::MonsterEntity* near = PlaceMonster(1021, {1.5f, -0.36f, 0.f});
    Game::MonsterEntity* far = PlaceMonster(1021, {2.7f, -0.36f, 0.f});
    ASSERT_TRUE(near && far);
    const int nearHp = near->GetMonsterModel()->Hp();
    const int farHp = far->GetMonsterModel()->Hp();
    Skill30011View* view = Fire();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 1));
    // Out and no further: 3.5 at 7.5 a second.
    Step(0.45);
    for (Game::MonsterEntity* m : {near, far}) {
        const int lost = (m == near ? nearHp : farHp) - m->GetMonsterModel()->Hp();
        EXPECT_GE(lost, 2 * 7);
        EXPECT_LE(lost, 2 * 10);
    }
    EXPECT_EQ(view->ItemCount(), 1u);
}

TEST_F(Cross, APassiveChangesCountAndCoolDownOnTheSpotKeepingTheRunningCycle) {
    ASSERT_NE(Hero(kHero), nullptr);
    struct Case {
        int skillId;
        int amountBefore, amountAfter;
        float cdBefore, cdAfter;
    };
    // +1 projectile and -20 % cool-down: the cross's 2 s becomes 1.6 s; the knife's 1.2 s would be
    // 0.96 s, below its 1 s duration, so it stops at 1 s.
    const Case cases[] = {{30011, 1, 2, 2.f, 1.6f}, {30004, 1, 2, 1.2f, 1.f}};
    for (const Case& c : cases)
        ASSERT_NE(Grant(c.skillId), nullptr);
    Step(0.5);
    std::vector<float> passed;
    for (const Case& c : cases) {
        auto* view = WeaponView<Game::SkillExcuteCDView>(c.skillId);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Amount, c.amountBefore);
        EXPECT_FLOAT_EQ(view->Cd, c.cdBefore);
        EXPECT_GT(view->PassedTime(), 0.4f);
        passed.push_back(view->PassedTime());
    }
    heroModel->AddPassiveSkillFactor(Game::GlobalEnum::TalentType::AddAmount, 1.f);
    heroModel->AddPassiveSkillFactor(Game::GlobalEnum::TalentType::AddCD, -0.2f);
    Game::EventManager::SkillRefreshEvent.BroadCastEvent();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.skillId);
        auto* view = WeaponView<Game::SkillExcuteCDView>(c.skillId);
        EXPECT_EQ(view->Amount, c.amountAfter);
        EXPECT_FLOAT_EQ(view->Cd, c.cdAfter);
        EXPECT_FLOAT_EQ(view->PassedTime(), passed[i]);
    }
    // The running cycle ends at the new cool-down, counted from its start.
    auto* cross = WeaponView<Game::SkillExcuteCDView>(30011);
    float elapsed = passed[0];
    while (elapsed < 3.f) {
        const float before = cross->PassedTime();
        Step(1.0 / 60.0);
        elapsed += 1.f / 60.f;
        if (cross->PassedTime() < before)
            break;
    }
    EXPECT_NEAR(elapsed, 1.6f, 1.5f / 60.f);
    // ... and that volley has the extra cross.
    EXPECT_EQ(cross->PendingSpawns(), 2u);
}

}  // namespace
