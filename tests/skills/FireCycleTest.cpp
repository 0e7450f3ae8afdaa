/*
 * Checks how the firing cycle of weapon 30002 answers to the hero's passives and to a pause. The
 * tests change the hero or the skill entities, then compare the view's passed time, volley count
 * and spawn queue across stepped frames.
 */
#include "SkillFixture.h"
#include "skills/weapons/Skill30002.h"

namespace {

using TalentType = Game::GlobalEnum::TalentType;

class FireCycle : public skilltest::SkillWorld {};

TEST_F(FireCycle, ACoolDownBelowOneFrameFiresOnceAFrameAndTheQueueStaysOneVolley) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30002), nullptr);
    auto* view = WeaponView<Game::Skill30002View>(30002);
    ASSERT_NE(view, nullptr);
    // Nearly no cool-down and five bolts a volley: the queue would grow by five a frame without its bound.
    heroModel->AddPassiveSkillFactor(TalentType::AddCD, -0.999f);
    heroModel->AddPassiveSkillFactor(TalentType::AddAmount, 4.f);
    // The factors were set on the model by hand, so the event is raised by hand too, for the view
    // to take them up.
    Game::EventManager::SkillRefreshEvent.BroadCastEvent();
    EXPECT_EQ(view->Amount, 5);
    EXPECT_LT(view->Cd, Game::SkillExcuteCDView::kMinCd);
    const int before = view->VolleyCount();
    size_t most = 0;
    for (int i = 0; i < 60; ++i) {
        h.RunFrames(1);
        // Sampled after each frame, so a queue that swells and drains again is still caught.
        most = std::max(most, view->PendingSpawns());
    }
    // One volley a frame at most (the frame is the floor), and never more than one volley queued.
    const int volleys = view->VolleyCount() - before;
    EXPECT_LE(volleys, 60);
    // Leaves room for a few frames without a volley.
    EXPECT_GE(volleys, 55);
    EXPECT_LE(most, 5u);
}

TEST_F(FireCycle, APassiveChangesARunningCoolDownButKeepsTheTimePassed) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30002), nullptr);
    auto* view = WeaponView<Game::Skill30002View>(30002);
    ASSERT_NE(view, nullptr);
    Step(0.5);
    const float passed = view->PassedTime();
    EXPECT_GT(passed, 0.4f);
    heroModel->AddSkill(40005);  // cool-down −6 %
    // 1.2 s becomes 1.128 s. No frame runs in between, so the passed time must not move at all.
    EXPECT_FLOAT_EQ(view->Cd, 1.2f * 0.94f);
    EXPECT_FLOAT_EQ(view->PassedTime(), passed);
}

TEST_F(FireCycle, PauseHoldsTheCycleAndItsItems) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30002), nullptr);
    auto* view = WeaponView<Game::Skill30002View>(30002);
    ASSERT_NE(view, nullptr);
    Step(0.2);
    ASSERT_EQ(view->ItemCount(), 1u);
    auto* heroEntity = entities->GetEntity(stage.hero);
    ASSERT_NE(heroEntity, nullptr);
    for (int guid : dynamic_cast<Game::PlayerEntity*>(heroEntity)->SkillEntities())
        entities->GetEntity(guid)->Pause(true);
    const float passed = view->PassedTime();
    // Outlasts the 1.2 s cool-down, so a cycle that ran on would have started over and thrown
    // again.
    Step(2.0);
    EXPECT_FLOAT_EQ(view->PassedTime(), passed);
    EXPECT_EQ(view->ItemCount(), 1u);
}

}  // namespace
