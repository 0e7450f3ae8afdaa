/*
 * Drives the game from its start scene to the play state and checks what each stage leaves behind:
 * the registered services, the order of the state changes, the pace of the loading bar, a restart,
 * and a new or stored profile. GameFixture supplies the engine, World(), PressStart(),
 * RunUntilState() and the list of states heard so far. Initialise and load have already been
 * entered when PressStart() returns, so the profile can be read straight after it, while the play
 * state still needs frames. A stored profile therefore has to be in the settings before the press.
 */
#include <algorithm>

#include "GameFixture.h"
#include "app/behaviours/StartPanelBehaviour.h"
#include "app/states/GameUnloadState.h"
#include "core/GlobalEnum.h"
#include "core/Timer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "progression/UserModel.h"
#include "ui/framework/UIManager.h"
#include "world/AudioMgr.h"
#include "world/PoolMgr.h"
#include "world/SaveMgr.h"

namespace {

using Game::GlobalEnum;

TEST_F(GameFixture, StartSceneBuildsTheWorldWithNoStateYet) {
    ASSERT_NE(World(), nullptr);
    auto& ctx = World()->Context();
    EXPECT_TRUE(ctx.Has<Game::Core::Timer>());
    EXPECT_TRUE(ctx.Has<Game::PoolMgr>());
    EXPECT_TRUE(ctx.Has<Game::SaveMgr>());
    EXPECT_TRUE(ctx.Has<Game::GameStateManager>());
    // Registering the state manager does not enter a state: until the first switch it reports the
    // text none and no change is heard.
    EXPECT_EQ(CurrentState(), "none");
    EXPECT_TRUE(states.empty());
}

TEST_F(GameFixture, StartButtonLeadsThroughInitialiseAndLoadToPlay) {
    h.RunFrames(10);
    PressStart();
    // Initialise hands over to loading inside its own Entry; the changes are still heard in that order.
    EXPECT_EQ(states, (std::vector<std::string>{"GameInitializeState", "GameLoadState"}));
    std::vector<std::string> changes;
    // The log is a second record of the same changes. Searching with rfind from position 0 can
    // only match at the start of a line, so it works as a prefix test.
    for (auto& line : h.log.Lines())
        if (line.text.rfind("ChangeModel state ", 0) == 0)
            changes.push_back(line.text);
    EXPECT_EQ(changes, (std::vector<std::string>{"ChangeModel state GameInitializeState",
                                                 "ChangeModel state GameLoadState"}));

    // No frame has run since the press, so the pools and the profile must be complete by the time
    // PressStart() returns.
    auto* pools = World()->Context().Get<Game::PoolMgr>();
    EXPECT_EQ(pools->PoolCount(), 8u);
    ASSERT_NE(pools->GetPoolParam(GlobalEnum::PoolType::NumberEntity), nullptr);
    EXPECT_EQ(pools->GetPoolParam(GlobalEnum::PoolType::NumberEntity)->PreloadAmount, 100);
    EXPECT_EQ(pools->GetPoolParam(GlobalEnum::PoolType::MosnterEntity)->LimitAmount, 500);
    EXPECT_TRUE(World()->Context().Get<Game::UserModel>()->Initialised());

    // RunUntilState() answers with the number of frames it took, and with a negative number when
    // the state was not reached.
    ASSERT_GE(RunUntilState("GamePlayState"), 0) << "never reached the play state";
    EXPECT_TRUE(h.log.Contains("ChangeModel state GamePlayState"));
    auto* main = h.GetEngine().Scenes().ActiveScene();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Name(), "Main");
    // The UI root and the entry survived the scene changes.
    EXPECT_NE(engine::SceneObject::Find("UIMgrView"), nullptr);
    EXPECT_NE(World()->Context().Get<Game::UIManager>()->View(), nullptr);
    auto ids = World()->Context().Get<Game::AudioMgr>()->PreloadedIds();
    // Comparing whole vectors fixes the order too: 600002 has to come before 600001.
    EXPECT_EQ(ids, (std::vector<int>{600002, 600001}));
    // The two states of the press plus GamePlayState make three, so no state was entered twice on
    // the way.
    EXPECT_EQ(states.size(), 3u);
}

TEST_F(GameFixture, SecondStartClickDoesNotInitialiseAgain) {
    h.RunFrames(1);
    auto* panel = engine::SceneObject::Find("Canvas/StartPanel")->GetComponent<Game::StartPanelBehaviour>();
    ASSERT_NE(panel, nullptr);
    // Both clicks come with no frame between them, so the guard against a second start has to take
    // effect inside the first click, not in a later update.
    panel->OnStartBtnClick();
    panel->OnStartBtnClick();
    EXPECT_EQ(h.log.Count("ChangeModel state GameInitializeState"), 1);
    EXPECT_EQ(std::count(states.begin(), states.end(), "GameInitializeState"), 1);
}

TEST_F(GameFixture, LoadingBarRisesOneStepAFrameAndHandsOverAfterItIsFull) {
    // Each value is kept with its frame number, so two rises within one frame can be told from
    // rises in successive frames.
    std::vector<std::pair<int64_t, int>> reports;
    auto sub = Game::EventManager::SceneLoadingEvent.Subscribe([&](int index, int value) {
        EXPECT_EQ(index, 2);
        reports.push_back({h.GetEngine().FrameCount(), value});
    });
    PressStart();
    int frames = RunUntilState("GamePlayState");
    // Released before the first ASSERT: a failed one leaves the test early, and the handler writes
    // to a local vector that would then be gone.
    sub.Release();
    ASSERT_GE(frames, 0);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().second, 0);
    // Never more than one step in a frame, never backwards, and full at the end.
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].second, reports[i - 1].second);
        // Repeating a value within one frame is allowed, a rise is not: 5 and 5 in frame 12 pass,
        // 5 and 6 in frame 12 fail.
        if (reports[i].second != reports[i - 1].second) {
            EXPECT_GT(reports[i].first, reports[i - 1].first);
        }
    }
    EXPECT_EQ(reports.back().second, 100);
    // 0.3 s pause, a hundred one-frame steps, then 0.65 s before the scene is let in.
    EXPECT_GT(frames, 100 + 39);
    // At 60 frames a second 0.65 s is 39 frames, which gives the lower bound of 139. The 0.3 s
    // pause adds 18 and makes 157, so the upper bound of 199 leaves 42 frames for the rest of the
    // loading.
    EXPECT_LT(frames, 100 + 39 + 60);
}

TEST_F(GameFixture, RestartBuildsAFreshWorldAndGoesBackToPlay) {
    PressStart();
    ASSERT_GE(RunUntilState("GamePlayState"), 0);
    Game::GameWorld* first = World();
    auto* manager = first->Context().Get<Game::GameStateManager>();
    // Cleared so that the checks below see only the restart. Otherwise the front entry would be
    // the first run's GameInitializeState and the count would be two.
    states.clear();
    manager->SwitchToState<Game::States::GameUnloadState>();
    EXPECT_TRUE(first->Disposed());
    // Nothing presses start this time: the unload state has to lead on to initialise by itself.
    ASSERT_GE(RunUntilState("GamePlayState"), 0);
    EXPECT_EQ(states.front(), "GameUnloadState");
    EXPECT_EQ(std::count(states.begin(), states.end(), "GameInitializeState"), 1);
    ASSERT_NE(World(), nullptr);
    EXPECT_FALSE(World()->Disposed());
    EXPECT_EQ(World()->Context().Get<Game::PoolMgr>()->PoolCount(), 8u);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Main");
    // Exactly one entry object and one UI root remain.
    int entries = 0;
    // All scenes are searched, not just the active one, because a leftover entry could sit in
    // another scene.
    for (engine::Scene* s : h.GetEngine().Scenes().AllScenes())
        for (engine::SceneObject* root : s->Roots())
            if (root->Name() == "GameEntry" && !root->IsDestroyed())
                ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(GameFixture, StoredProfileIsLoadedAndAnUnreadableOneIsKeptAside) {
    auto& settings = h.GetEngine().GetSettings();
    std::string key = World()->Context().Get<Game::SaveMgr>()->KeyOf("UserInfo");
    // Written before the press, because the profile is read during the start. Power 17 and map 103
    // differ from a new profile's 30 and 101, and the stored date differs from the test's today,
    // so each check can tell a loaded value from a fresh or stamped one.
    settings.SetString(key, R"({"LastLoginTime":"2026/12/1","Power":17,"MapId":103})");
    PressStart();
    auto& info = World()->Context().Get<Game::UserModel>()->Info();
    EXPECT_EQ(info.Power, 17);
    EXPECT_EQ(info.MapId, 103);
    EXPECT_EQ(info.LastLoginTime, "2026/1/1") << "the login stamps today";

    auto* save = World()->Context().Get<Game::SaveMgr>();
    // The second half calls Load directly on a broken text. It has to answer with a default
    // profile, recognised by its 0/0/0 date, and keep the raw text under a key of its own, so that
    // saving the fresh profile cannot destroy the player's data.
    settings.SetString(key, "{not json");
    Game::UserInfo fresh = save->Load<Game::UserInfo>("UserInfo");
    EXPECT_EQ(fresh.LastLoginTime, "0/0/0");
    EXPECT_EQ(settings.GetString(key + ".unreadable", ""), "{not json");
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "save: UserInfo.txt cannot be read"));
}

TEST_F(GameFixture, NewProfileIsFilledFromTheStartUpRow) {
    PressStart();
    auto& fresh = World()->Context().Get<Game::UserModel>()->Info();
    // The shipped start-up row 101.
    EXPECT_EQ(fresh.ReleaseCoin, 1000);
    EXPECT_EQ(fresh.Power, 30);
    EXPECT_EQ(fresh.PowerLimit, 30);
    // The row starts on the tutorial's stage; with no tutorial to play yet the profile starts past it.
    EXPECT_EQ(fresh.MapId, 101);
    EXPECT_TRUE(fresh.FinishGuide);
    EXPECT_EQ(fresh.SignIndex, 1);
    EXPECT_EQ(fresh.AdTicket, 3);
    EXPECT_EQ(fresh.LastLoginTime, "2026/1/1");
}

TEST_F(GameFixture, ProfileThatLoggedInBeforeKeepsItsValues) {
    std::string key = World()->Context().Get<Game::SaveMgr>()->KeyOf("UserInfo");
    h.GetEngine().GetSettings().SetString(key, R"({"LastLoginTime":"2026/12/1","ReleaseCoin":7,"Power":2})");
    PressStart();
    auto& info = World()->Context().Get<Game::UserModel>()->Info();
    EXPECT_EQ(info.ReleaseCoin, 7);
    EXPECT_EQ(info.Power, 2);
    // The stored text has no SignIndex, so it stays 0. A new profile gets 1, which shows that the
    // start-up row was not applied here.
    EXPECT_EQ(info.SignIndex, 0);
}

TEST_F(GameFixture, FocusChangesReachTheProfileEvents) {
    int exits = 0, resumes = 0;
    auto a = Game::EventManager::GameExitEvent.Subscribe([&] { ++exits; });
    auto b = Game::EventManager::GameResumeEvent.Subscribe([&] { ++resumes; });
    h.SetFocus(false);
    h.RunFrames(1);
    h.SetFocus(true);
    h.RunFrames(1);
    // Exactly one of each: losing the focus raises only the exit event, and getting it back raises
    // only the resume event.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(resumes, 1);
}

}  // namespace
