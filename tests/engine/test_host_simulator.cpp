/*
 * Drives the simulated advert, a modal with a countdown, a close button and a skip button, through
 * a headless engine. Load starts a timed load, the recorder's handlers show the advert once it has
 * loaded, and clicks on the modal's buttons end it. The recorder collects what the simulator
 * reports, and the tests compare those reports with the modal's state after stepping time. Time
 * moves only through the Run calls, so waits are exact and not tied to the clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdvertRecorder.h"
#include "TestFiles.h"
#include "engine/host/AdvertSimulator.h"
#include "engine/host/Host.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Reports = std::vector<std::string>;

// The window's advert simulator in a headless engine, driven by synthetic pointer input.
class AdvertSimulatorTest : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    // Not owned: the host holds the simulator after SetAdverts, so this pointer must not be used
    // once a test installs another one.
    engine::AdvertSimulator* simulator = nullptr;
    enginetest::AdvertRecorder recorder;

    void SetUp() override {
        engine::AdvertTiming timing;  // loaded after 0.5 s, a 5 s countdown
        auto made = std::make_unique<engine::AdvertSimulator>(timing);
        simulator = made.get();
        h.GetEngine().GetHost().SetAdverts(std::move(made));
    }
    // Loads and shows an advert; the modal is up when this returns.
    void ShowAdvert() {
        // There is no separate call to show the advert, because the recorder's load handler does
        // that while its showOnLoad is set.
        simulator->Load("unit-sim", recorder.Handlers(*simulator));
        h.RunSeconds(0.5);
        ASSERT_NE(simulator->Modal(), nullptr);
    }
    std::string Countdown() const {
        // Needs the modal to be up, and depends on the names of the objects inside it.
        auto* text = simulator->Modal()->FindChild("Cover/Panel/Countdown")->GetComponent<engine::Text>();
        return text->text;
    }
    // Reports without their frame numbers.
    Reports Said() const {
        Reports out;
        for (auto& r : recorder.reports)
            out.push_back(r.substr(r.find(' ') + 1));
        return out;
    }
};

struct SimulatorCase {
    const char* name;
    double waitSeconds;
    bool skip;  // the skip button instead of the close button
    Reports reports;
};

class AdvertSimulatorOutcomes : public AdvertSimulatorTest,
                                public ::testing::WithParamInterface<SimulatorCase> {};

TEST_P(AdvertSimulatorOutcomes, OnlyClosingAfterTheCountdownEarnsTheReward) {
    const SimulatorCase& c = GetParam();
    ShowAdvert();
    h.RunSeconds(c.waitSeconds);
    engine::SceneObject* button = c.skip ? simulator->SkipButton() : simulator->CloseButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(h.ClickObject(*button));
    h.RunFrames(1);
    EXPECT_EQ(Said(), c.reports);
    EXPECT_EQ(simulator->Modal(), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("HostAdvert"), nullptr);
    // Runs on for another second to catch a reward or a second close reported late by a countdown
    // that outlived the modal.
    h.RunSeconds(1.0);
    EXPECT_EQ(Said(), c.reports) << "nothing more after the close";
}

// The countdown lasts 5 s, so closing at 5.0 earns the reward and closing at 2.0 does not.
// Skipping at 6.0 earns nothing either: the reward depends on the button used as well as on the
// time.
INSTANTIATE_TEST_SUITE_P(
    Buttons, AdvertSimulatorOutcomes,
    ::testing::Values(SimulatorCase{"CloseAfterCountdown", 5.0, false, {"loaded", "reward", "closed"}},
                      SimulatorCase{"CloseEarly", 2.0, false, {"loaded", "closed"}},
                      SimulatorCase{"CloseAtOnce", 0.0, false, {"loaded", "closed"}},
                      SimulatorCase{"SkipEarly", 1.0, true, {"loaded", "closed"}},
                      SimulatorCase{"SkipAfterCountdown", 6.0, true, {"loaded", "closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertSimulatorTest, TheModalCountsDownOverEverythingAndBlocksThePointerUnderIt) {
    auto& canvas = engine::SceneObject::Create("GameCanvas");
    // A high sorting order and a button as large as the screen make this the hardest case for the
    // modal, which has to take the pointer even from this canvas.
    canvas.AddComponent<engine::Canvas>().sortingOrder = 1000;
    auto& game = engine::SceneObject::Create("GameButton", &canvas);
    game.AddComponent<engine::RectTransform>().sizeDelta = {1920.f, 1080.f};
    game.AddComponent<engine::Image>();
    int clicks = 0;
    auto c = game.AddComponent<engine::Button>().onClick.Connect([&] { ++clicks; });

    ShowAdvert();
    EXPECT_EQ(Countdown(), "Reward in 5 s");
    EXPECT_NE(simulator->Modal()->FindChild("Cover/Panel/Title"), nullptr);
    h.Click(100.f, 100.f);  // on the cover, away from the panel
    h.Click(960.f, 540.f);  // on the panel
    EXPECT_EQ(clicks, 0);
    h.RunSeconds(2.5);
    // After 2.5 s, 2.5 s remain and the text shows 3: the seconds are rounded up, so it does not
    // reach zero before the reward is earned.
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    h.RunSeconds(2.5);
    EXPECT_EQ(Countdown(), "Reward earned: close the advert");
    ASSERT_TRUE(h.ClickObject(*simulator->CloseButton()));
    h.RunFrames(1);
    // The same point was blocked while the modal was up, so this click also proves that the button
    // could have been hit there.
    h.Click(100.f, 100.f);
    EXPECT_EQ(clicks, 1) << "the game's UI takes the pointer again";
}

TEST_F(AdvertSimulatorTest, ItsLoadEndsAsConfigured) {
    struct Case {
        engine::AdOutcome load;
        Reports reports;
    };
    // NoFill ends in silence, with neither a load nor a failure reported, while NotReady is
    // reported as a failure. The game cannot count on hearing back from every load.
    for (const Case& c :
         {Case{engine::AdOutcome::NoFill, {}}, Case{engine::AdOutcome::NotReady, {"failed not ready"}}}) {
        engine::AdvertTiming timing;
        timing.simulatorLoad = c.load;
        auto made = std::make_unique<engine::AdvertSimulator>(timing);
        auto* sim = made.get();
        h.GetEngine().GetHost().SetAdverts(std::move(made));
        // The recorder is shared by both passes, so the first pass's reports must not leak into
        // the second.
        recorder.reports.clear();
        sim->Load("u", recorder.Handlers(*sim));
        h.RunSeconds(3.0);
        EXPECT_EQ(Said(), c.reports);
        EXPECT_EQ(sim->Modal(), nullptr);
    }
}

TEST_F(AdvertSimulatorTest, TheModalSurvivesASceneChangeAndGoesWithANewLoad) {
    auto content = h.DataDir() / "content";
    // An empty scene is enough, since only the change of scene matters to the modal.
    enginetest::WriteFile(content / "scenes" / "Empty.json", R"({"name": "Empty", "objects": []})");
    auto& scenes = h.GetEngine().Scenes();
    scenes.SetContentDir(content);
    scenes.SetBuildList({"Empty"});
    ShowAdvert();
    scenes.LoadScene(0);
    h.RunFrames(2);
    ASSERT_NE(simulator->Modal(), nullptr);
    recorder.showOnLoad = false;
    enginetest::AdvertRecorder second;
    simulator->Load("next", second.Handlers(*simulator));
    // One frame is enough to remove the old modal and too early for the new advert, which takes
    // 0.5 s to load, to put up its own.
    h.RunFrames(1);
    EXPECT_EQ(simulator->Modal(), nullptr);
    EXPECT_EQ(Said(), Reports{"loaded"}) << "the dropped advert reports no close";
}

}  // namespace
