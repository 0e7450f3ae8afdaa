/*
 * Boots the game on a headless engine and tests scene loading through the shared SceneMgr: the
 * one-time loaded callback, an unknown name and a progress handler that throws. Loads take effect
 * as frames run, so the tests advance the engine before they look at the active scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/SceneMgr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Headless.h"

namespace {

class SceneMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Game::App::Boot(h.GetEngine()));
        h.RunFrames(2);
    }
    engine::testing::Headless h;
};

TEST_F(SceneMgrTest, LoadedCallbackRunsOnceForTheNextScene) {
    std::vector<std::string> loaded;
    Game::SceneMgr::Instance().LoadScene(
        "Loading", [&](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.Name()); });
    h.RunFrames(1);
    // This second load goes to the engine directly. The callback given for "Loading" must not run
    // again for it, so the list keeps one name.
    h.GetEngine().Scenes().LoadScene(2);
    h.RunFrames(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"Loading"});
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Main");
}

TEST_F(SceneMgrTest, UnknownSceneNameIsLoggedAndIgnored) {
    Game::SceneMgr::Instance().LoadScene("Nowhere", [](engine::Scene&, engine::LoadSceneMode) {});
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "scene Nowhere is not in the build list"));
    h.RunFrames(1);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Start");
}

TEST_F(SceneMgrTest, FailingProgressSubscriberIsLoggedAndTheLoadStillFinishes) {
    std::vector<int> values;
    bool finished = false;
    Game::SceneMgr::Instance().LoadSceneAsync(
        "Main",
        [&](int v) {
            // The value is stored before the throw, so 50 is recorded too. Later values must still
            // arrive, up to 100.
            values.push_back(v);
            if (v == 50)
                throw std::runtime_error("bar broke");
        },
        [&] { finished = true; }, true);
    // The limit of 400 frames turns a load that hangs into a failed check.
    for (int i = 0; i < 400 && !finished; ++i)
        h.RunFrames(1);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(h.log.Contains("action通知异常-->bar broke"));
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 100);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Main");
    // The bar holds until the hand-over: the scene is let in only after 100 was reported.
    EXPECT_EQ(Game::SceneMgr::Instance().ReportedProgress(), 100);
}

}  // namespace
