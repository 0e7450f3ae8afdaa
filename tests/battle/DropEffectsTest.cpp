/*
 * Tests the drop effects that act on the whole field: freeze, jet and kill-all. A pick-up is
 * simulated by calling the handler directly, then time is stepped to just before and just after
 * the expected end. Repeated pick-ups must lengthen the running effect rather than start a second
 * one, even while its template is still loading. Events and entity counts show what the rest of
 * the game would notice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DropFixture.h"
#include "battle/drop/DropEffects.h"
#include "battle/drop/DropSkillAnimEntity.h"
#include "battle/drop/DropSkillEntity.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;
using Game::EventManager;

// The field-wide drop effects over the hero's world, with the freeze and refresh events recorded.
class DropEffectsWorld : public droptest::DropWorld {
  protected:
    DropEffectsWorld() {
        freezes_ = EventManager::GameFreezeEvent.Subscribe([this](bool f) { freezeEvents.push_back(f); });
        refreshes_ =
            EventManager::GameRefreshMonstersEvent.Subscribe([this](bool r) { refreshEvents.push_back(r); });
    }
    // Disposed while the inherited managers and timer it refers to are still alive. The event
    // lists are alive too, so anything raised here still has a place to go.
    ~DropEffectsWorld() override { effects.Dispose(); }

    // By guid: a removed monster's entity is freed at the end of its frame.
    bool Dead(int guid) const { return entities->GetEntity(guid) == nullptr; }

    Game::DropEffects effects{*entities, *timer};
    std::vector<bool> freezeEvents;
    std::vector<bool> refreshEvents;

  private:
    // Declared after the lists their callbacks write to, so they are destroyed before them.
    Game::EventHandle freezes_;
    Game::EventHandle refreshes_;
};

TEST_F(DropEffectsWorld, ASecondFreezeAddsItsTimeToWhatIsLeftAndCountsThroughAPause) {
    ASSERT_NE(hero, nullptr);
    auto* m = PlaceMonster(1001, {4.f, 0.f, 0.f});
    ASSERT_NE(m, nullptr);
    effects.HandleDropFreeze(5, "Drop60011");
    EXPECT_TRUE(effects.Freezed());
    EXPECT_EQ(refreshEvents, (std::vector<bool>{false})) << "new groups wait";
    EXPECT_EQ(freezeEvents, (std::vector<bool>{true}));
    EXPECT_TRUE(m->Freezed());
    Step(3.0);
    auto* ring = effects.FreezeEntity();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->View()->GetTransform().Parent(), &hero->View()->GetTransform());

    // 5 - 3 = 2 s are left and 5 are added, so the freeze runs 7 s from here. No second freeze
    // event is sent and no second ring appears.
    effects.HandleDropFreeze(5, "Drop60011");  // 2 s of the first are left
    EXPECT_EQ(freezeEvents.size(), 1u);
    EXPECT_EQ(CountOf<Game::DropSkillAnimEntity>(), 1u);
    timer->Pause(true);  // a panel opens: the freeze counts on
    // At 6.9 of 7 s it still holds; 0.2 s later it is over, although the timer has been paused all
    // along.
    Step(6.9);
    EXPECT_TRUE(effects.Freezed());
    Step(0.2);
    EXPECT_FALSE(effects.Freezed());
    EXPECT_EQ(refreshEvents, (std::vector<bool>{false, true})) << "the waiting groups come now";
    EXPECT_EQ(freezeEvents, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m->Freezed());
    EXPECT_EQ(CountOf<Game::DropSkillAnimEntity>(), 1u) << "the ring melts for half a second";
    Step(0.6);
    EXPECT_EQ(CountOf<Game::DropSkillAnimEntity>(), 0u);
}

TEST_F(DropEffectsWorld, QuickSuccessivePickUpsMakeOneEffectEach) {
    ASSERT_NE(hero, nullptr);
    // Both arrive before the effect's template has loaded.
    effects.HandleDropFreeze(3, "Drop60011");
    effects.HandleDropFreeze(3, "Drop60011");
    // The jet is tested the same way: its second pick-up also comes while the entity is missing,
    // so the added time has to be kept until it arrives.
    effects.HandleDropJet(2, "Drop60012");
    ASSERT_EQ(effects.JetEntity(), nullptr) << "the jet's template is still loading";
    EXPECT_EQ(effects.FreezeEntity(), nullptr);
    effects.HandleDropJet(2, "Drop60012");
    Step(0.2);
    EXPECT_EQ(CountOf<Game::DropSkillAnimEntity>(), 1u);
    EXPECT_EQ(CountOf<Game::DropSkillEntity>(), 1u);
    EXPECT_TRUE(effects.Jeted());
    // 3.7 s after the pick-ups the 4 s jet still runs. At 4.3 s it is over, even if it arrived as
    // late as the first 0.2 s step.
    Step(3.5);
    EXPECT_TRUE(effects.Jeted()) << "2 + 2 s from its arrival";
    Step(0.6);
    EXPECT_FALSE(effects.Jeted());
    EXPECT_EQ(CountOf<Game::DropSkillEntity>(), 0u);
    // That makes 6.8 s in all, past the 6 s of freeze and the half second its ring takes to fade.
    Step(2.5);  // the freeze's 3 + 3 s and its fade
    EXPECT_FALSE(effects.Freezed());
    EXPECT_EQ(CountOf<Game::DropSkillAnimEntity>(), 0u);
}

TEST_F(DropEffectsWorld, TheJetTurnsWithTheStickKillsWhatEntersAndASecondOneExtendsIt) {
    ASSERT_NE(hero, nullptr);
    effects.HandleDropJet(4, "Drop60012");
    Step(0.1);
    ASSERT_TRUE(effects.Jeted());
    auto* jet = effects.JetEntity();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->View()->GetTransform().Parent(), &hero->View()->GetTransform());
    EventManager::GameInputJoystickAngleEvent.BroadCastEvent(-90.f);  // to the right
    EXPECT_FLOAT_EQ(jet->View()->LocalEulerAngles().z, -90.f);

    const int kills = heroModel->KillMonsterCount();
    auto* ahead = PlaceMonster(1001, {2.f, 0.f, 0.f});
    auto* behind = PlaceMonster(1001, {-3.f, 0.f, 0.f});
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(behind, nullptr);
    // Guids are saved first, because the entities may be freed during the step.
    const int aheadGuid = ahead->Guid();
    const int behindGuid = behind->Guid();
    Step(0.2);
    EXPECT_TRUE(Dead(aheadGuid));
    EXPECT_FALSE(Dead(behindGuid));
    EXPECT_EQ(heroModel->KillMonsterCount(), kills + 1);
    EXPECT_EQ(Drops().size(), 1u) << "a jet kill drops as any other";

    effects.HandleDropJet(4, "Drop60012");
    // 7.8 s since the first pick-up, so still within 8 s; the next step reaches 8.2 s, which also
    // covers the short wait for arrival.
    Step(7.5);
    EXPECT_TRUE(effects.Jeted()) << "4 + 4 s";
    Step(0.4);
    EXPECT_FALSE(effects.Jeted());
    EXPECT_EQ(effects.JetEntity(), nullptr);
    // The stick event must not reach the jet that has just been removed.
    EventManager::GameInputJoystickAngleEvent.BroadCastEvent(10.f);  // nobody listens any more
}

TEST_F(DropEffectsWorld, KillAllTakesWhatIsOnScreenWithABlastAtEach) {
    ASSERT_NE(hero, nullptr);
    std::vector<int> onScreen;
    for (Vec3 at : {Vec3{3.f, 1.f, 0.f}, Vec3{-6.f, -3.f, 0.f}, Vec3{8.f, 4.5f, 0.f}}) {
        auto* m = PlaceMonster(1001, at);
        ASSERT_NE(m, nullptr);
        onScreen.push_back(m->Guid());
    }
    auto* offScreen = PlaceMonster(1001, {16.f, 0.f, 0.f});
    ASSERT_NE(offScreen, nullptr);
    const int offGuid = offScreen->Guid();
    h.RunFrames(2);
    // Every death shows a number, and whoever shows it may ask for the screen's monsters meanwhile.
    int asked = 0;
    auto numbers = EventManager::MonsterHurtTexChangeEvent.Subscribe([&](int, Vec3) {
        asked += static_cast<int>(entities->GetInScreenEntity<Game::MonsterEntity>().size());
    });
    effects.HandleDropKillAll("Drop60013");
    // Shows that the query really ran during the kills; without it the nested case could go
    // untested unnoticed.
    EXPECT_GT(asked, 0);
    for (int guid : onScreen)
        EXPECT_TRUE(Dead(guid));
    EXPECT_FALSE(Dead(offGuid));
    // The monsters die within the call itself, but their blasts and drops need a few frames to
    // arrive.
    h.RunFrames(3);
    EXPECT_EQ(CountOf<Game::DropSkillAnimEntity>(), 3u);
    EXPECT_EQ(Drops().size(), 3u) << "their drops fall as usual";
    Step(0.5);
    EXPECT_EQ(CountOf<Game::DropSkillAnimEntity>(), 0u) << "each blast leaves at its clip's end";
}

}  // namespace
