#include <cmath>
#include <vector>

#include "ScreenEdges.h"
#include "SkillFixture.h"
#include "engine/render/TrailRenderer.h"
#include "skills/weapons/Skill30003.h"

namespace {

using Game::Skill30003ItemView;
using Game::Skill30003View;
using skilltest::Holds;
using skilltest::WrapDegrees;

// Hero 2001's innate bonus is life, so the rows' damage stands as it is.
constexpr int kHero = 2001;

class Track : public skilltest::SkillWorld {
  protected:
    Skill30003View* Fire(int level = 1) {
        return Hero(kHero) ? SkillWorld::Fire<Skill30003View>(30003, level) : nullptr;
    }
    static std::vector<Skill30003ItemView*> Shots(const Skill30003View& view) {
        return view.LiveItemsOf<Skill30003ItemView>();
    }
};

TEST_F(Track, TheFirstVolleyLeavesWithinThirtyDegreesOfOneHeadingAndGrowsItsTrail) {
    // Level 4: three shots, so their spread can be seen.
    Skill30003View* view = Fire(4);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 1));
    Skill30003ItemView* first = Shots(*view).front();
    ASSERT_NE(first->Trail(), nullptr);
    EXPECT_FLOAT_EQ(first->Trail()->time, 0.f);
    EXPECT_EQ(first->Penetrate, 8);
    EXPECT_FLOAT_EQ(first->Speed(), 8.25f);
    EXPECT_FLOAT_EQ(first->Scale().x, 1.f);
    // The tail grows 0.08 s in (the timer runs a task up to a frame early).
    Step(2.0 / 60.0);
    EXPECT_FLOAT_EQ(first->Trail()->time, 0.f);
    Step(0.05);
    EXPECT_FLOAT_EQ(first->Trail()->time, 0.6f);

    ASSERT_TRUE(WaitForItems(*view, 3));
    std::vector<float> headings;
    for (Skill30003ItemView* s : Shots(*view))
        headings.push_back(WrapDegrees(s->LocalEulerAngles().z));
    ASSERT_EQ(headings.size(), 3u);
    // One base heading between -90 and 90, each shot up to 30 either side of it.
    for (float a : headings) {
        EXPECT_GE(a, -120.f);
        EXPECT_LE(a, 120.f);
        for (float b : headings)
            EXPECT_LE(std::fabs(a - b), 60.f + 1e-3f);
    }
}

TEST_F(Track, EachLevelTakesItsRow) {
    ASSERT_NE(Hero(kHero), nullptr);
    struct Row {
        int amount, penetrate, minDamage, maxDamage;
        float cd, duration, speed;
    };
    // TrackTable, speed × 1.5; the cool-down is never below the duration.
    const Row rows[] = {
        {1, 5, 6, 9, 3.5f, 2.5f, 7.5f},  {2, 5, 6, 9, 3.5f, 2.5f, 7.5f},  {2, 8, 8, 12, 3.5f, 3.f, 7.5f},
        {3, 8, 8, 12, 3.3f, 3.f, 8.25f}, {3, 12, 10, 15, 3.2f, 3.f, 9.f},
    };
    Game::ActiveSkillModel* model = nullptr;
    for (int level = 1; level <= 5; ++level) {
        model = Grant(30003);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->LV(), level);
        auto* view = WeaponView<Skill30003View>(30003);
        ASSERT_NE(view, nullptr);
        const Row& r = rows[level - 1];
        SCOPED_TRACE(level);
        EXPECT_EQ(view->Amount, r.amount);
        EXPECT_EQ(view->Penetrate, r.penetrate);
        EXPECT_FLOAT_EQ(view->Cd, r.cd);
        EXPECT_FLOAT_EQ(view->Duration, r.duration);
        EXPECT_FLOAT_EQ(view->Speed(), r.speed);
        EXPECT_NE(view->AudioId, 0);
        const auto [lo, hi] = skilltest::DamageRange(*model, 50);
        EXPECT_GE(lo, r.minDamage);
        EXPECT_LE(hi, r.maxDamage);
    }
    EXPECT_TRUE(model->IsMaxLv());
}

TEST_F(Track, AShotHitsAMonsterWithTwoRollsAndFliesOn) {
    ASSERT_NE(Hero(kHero), nullptr);
    Game::MonsterEntity* elite = PlaceMonster(1021, {0.f, -40.f, 0.f});
    ASSERT_NE(elite, nullptr);
    ASSERT_NE(Grant(30003), nullptr);
    auto* view = WeaponView<Skill30003View>(30003);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 1));
    Skill30003ItemView* shot = Shots(*view).front();
    // Put the elite across the shot's way: its circle sits 0.36 above its feet.
    const engine::Vec3 at = shot->Position() + shot->GetTransform().Up() * 1.5f;
    elite->SetPosition({at.x, at.y - 0.36f, 0.f});
    const int hp = elite->GetMonsterModel()->Hp();
    Step(0.5);
    const int lost = hp - elite->GetMonsterModel()->Hp();
    EXPECT_GE(lost, 2 * 6);
    EXPECT_LE(lost, 2 * 9);
    // Penetrate 5: one contact costs one pierce and the shot goes on.
    EXPECT_EQ(view->ItemCount(), 1u);
    EXPECT_EQ(shot->Penetrate, 4);
}

TEST_F(Track, AnEdgeReflectsTheShot) {
    skilltest::ScreenEdges edges(injector);
    ASSERT_EQ(edges.Count(), 4u);
    h.RunFrames(1);
    Skill30003View* view = Fire();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 1));
    Skill30003ItemView* shot = Shots(*view).front();
    // Straight to the right edge, 9.6 away at 7.5 a second.
    shot->TurnTo(-90.f);
    Step(1.5);
    ASSERT_TRUE(Holds(*view, shot));
    EXPECT_NEAR(WrapDegrees(shot->LocalEulerAngles().z), 90.f, 0.5f);
    EXPECT_EQ(shot->Penetrate, 4);
    EXPECT_LT(shot->Position().x, 9.6f);
    // The cycle's duration ends it, pierces left or not.
    Step(1.1);
    EXPECT_EQ(view->ItemCount(), 0u);
}

TEST_F(Track, ACornerTurnsOnceButCostsAPiercePerEdge) {
    skilltest::ScreenEdges edges(injector);
    ASSERT_TRUE(edges.Placed());
    h.RunFrames(1);
    Skill30003View* view = Fire();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 1));
    Skill30003ItemView* shot = Shots(*view).front();
    Game::ScreenRangeItemView* top = edges.Edge(Game::GlobalEnum::SkillTriggerDir::Up);
    Game::ScreenRangeItemView* right = edges.Edge(Game::GlobalEnum::SkillTriggerDir::Right);
    ASSERT_TRUE(top && right);
    // Up and to the right, already under way.
    shot->TurnTo(-45.f);
    Step(0.1);
    shot->SendTriggerEnterEvent(shot, top);
    const float afterTop = WrapDegrees(shot->LocalEulerAngles().z);
    EXPECT_NEAR(afterTop, -135.f, 0.5f);
    shot->SendTriggerEnterEvent(shot, right);
    EXPECT_FLOAT_EQ(WrapDegrees(shot->LocalEulerAngles().z), afterTop);
    EXPECT_EQ(shot->Penetrate, 3);
    // Past the gap an edge turns it again.
    Step(0.2);
    shot->SendTriggerEnterEvent(shot, right);
    EXPECT_NEAR(WrapDegrees(shot->LocalEulerAngles().z), 135.f, 0.5f);
    EXPECT_EQ(shot->Penetrate, 2);
    // Three more contacts: the third takes it below zero, and it goes once.
    shot->SendTriggerEnterEvent(shot, top);
    shot->SendTriggerEnterEvent(shot, top);
    EXPECT_TRUE(Holds(*view, shot));
    shot->SendTriggerEnterEvent(shot, top);
    EXPECT_FALSE(Holds(*view, shot));
    EXPECT_EQ(view->ItemCount(), 0u);
}

}  // namespace
