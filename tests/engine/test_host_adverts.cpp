/*
 * Runs the scripted advert provider of a headless engine and checks which reports reach the game,
 * in what order and on which frame. A test queues outcomes, calls Load with a set of handlers and
 * lets engine time pass; a load takes 0.5 s and a shown advert 1 s. AdvertRecorder writes each
 * report down with its frame number and, unless showOnLoad is off, shows the advert as soon as it
 * has loaded. The later tests cover calls made at awkward moments: too early, during another load,
 * or from inside a handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdvertRecorder.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedAdProvider.h"
#include "engine/testing/Headless.h"

namespace {

using engine::AdOutcome;
using engine::AdRequest;
using Reports = std::vector<std::string>;

class ScriptedAdverts : public ::testing::Test {
  protected:
    // The order of these members matters: the host is taken from the engine and the provider from
    // the host, and members are initialised in the order they are declared.
    engine::testing::Headless h;
    engine::Host& host = h.GetEngine().GetHost();
    engine::ScriptedAdProvider* adverts = host.ScriptedAdverts();
    enginetest::AdvertRecorder recorder;

    // Stops a test at once if there is no provider, before its body uses the pointer.
    void SetUp() override { ASSERT_NE(adverts, nullptr) << "headless runs script their adverts"; }
    // Loads in the frame after the current one (frame numbers in the reports count from there).
    void LoadAndRun(const char* unit, double seconds) {
        adverts->Load(unit, recorder.Handlers(*adverts));
        h.RunSeconds(seconds);
    }
};

struct OutcomeCase {
    AdOutcome outcome;
    Reports reports;  // at 60 frames a second: loaded after 0.5 s, done 1 s after the show
};

class ScriptedAdvertOutcomes : public ScriptedAdverts, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ScriptedAdvertOutcomes, EachOutcomeReportsItsStepsOnEngineTime) {
    // Queued before the load, and the queue must be empty afterwards whatever the outcome was.
    adverts->Queue(GetParam().outcome);
    LoadAndRun("unit-1", 10.0);
    EXPECT_EQ(recorder.reports, GetParam().reports);
    EXPECT_EQ(adverts->Queued(), 0u);
    EXPECT_FALSE(adverts->IsLoaded());
    EXPECT_FALSE(adverts->IsShowing());
}

// At 60 frames a second the load ends at frame 30 and the advert at frame 90. Completed gives the
// reward before the close, Skipped only the close. NoFill reports nothing at all, not even a
// failure, while NotReady fails at frame 30.
INSTANTIATE_TEST_SUITE_P(Outcomes, ScriptedAdvertOutcomes,
                         ::testing::Values(OutcomeCase{AdOutcome::Completed,
                                                       {"30 loaded", "90 reward", "90 closed"}},
                                           OutcomeCase{AdOutcome::Skipped, {"30 loaded", "90 closed"}},
                                           OutcomeCase{AdOutcome::NoFill, {}},
                                           OutcomeCase{AdOutcome::NotReady, {"30 failed not ready"}}));

// Each round lasts 120 frames. The first is skipped (30, 90), the second fails at 120 + 30 = 150,
// and the third finds the queue empty and completes by default (270, 330). The fourth, from frame
// 360, adds nothing because the default is now NoFill.
TEST_F(ScriptedAdverts, TheQueueIsPlayedInOrderThenTheDefault) {
    adverts->Queue(AdOutcome::Skipped);
    adverts->Queue(AdOutcome::NotReady);
    for (int i = 0; i < 3; ++i)
        LoadAndRun("u", 2.0);
    adverts->SetDefault(AdOutcome::NoFill);
    LoadAndRun("u", 2.0);
    EXPECT_EQ(recorder.reports, (Reports{"30 loaded", "90 closed", "150 failed not ready", "270 loaded",
                                         "330 reward", "330 closed"}));
}

TEST_F(ScriptedAdverts, TheOutboxHoldsEveryLoadAndShowWithItsUnit) {
    LoadAndRun("unit-a", 2.0);
    // From here the recorder no longer shows by itself, so the second Show entry comes from the
    // explicit call below.
    recorder.showOnLoad = false;
    LoadAndRun("unit-b", 2.0);
    adverts->Show();
    EXPECT_EQ(adverts->Outbox(), (std::vector<AdRequest>{{AdRequest::Kind::Load, "unit-a"},
                                                         {AdRequest::Kind::Show, "unit-a"},
                                                         {AdRequest::Kind::Load, "unit-b"},
                                                         {AdRequest::Kind::Show, "unit-b"}}));
}

TEST_F(ScriptedAdverts, AnAdvertWaitsLoadedUntilShownAndPlaysOnUnscaledTime) {
    recorder.showOnLoad = false;
    h.GetEngine().SetTimeScale(0.f);  // a paused battle still plays its advert
    // Five seconds are 300 frames, far longer than the load needs, so the advert is seen to wait.
    // Shown at frame 300, it ends 60 frames later at 360.
    LoadAndRun("u", 5.0);
    EXPECT_TRUE(adverts->IsLoaded());
    EXPECT_EQ(recorder.reports, Reports{"30 loaded"});
    adverts->Show();
    h.RunSeconds(1.0);
    EXPECT_EQ(recorder.reports, (Reports{"30 loaded", "360 reward", "360 closed"}));
}

// Neither early Show is remembered: the advert loads at frame 30 and then waits, and each call
// leaves its own log line.
TEST_F(ScriptedAdverts, ShowWithoutALoadedAdvertDoesNothing) {
    adverts->Show();
    recorder.showOnLoad = false;
    adverts->Load("u", recorder.Handlers(*adverts));
    adverts->Show();  // still loading
    h.RunSeconds(3.0);
    EXPECT_EQ(recorder.reports, Reports{"30 loaded"});
    EXPECT_EQ(h.log.Count("Show with no advert loaded"), 2);
}

// The first load would have failed at frame 30, but the second replaces it at frame 15 and so
// loads at 45 and ends at 105. The queued NotReady went to the first load and is not handed on to
// the second.
TEST_F(ScriptedAdverts, ANewLoadDropsTheAdvertInProgress) {
    adverts->Queue(AdOutcome::NotReady);
    adverts->Load("first", recorder.Handlers(*adverts));
    h.RunSeconds(0.25);
    enginetest::AdvertRecorder second;
    adverts->Load("second", second.Handlers(*adverts));
    h.RunSeconds(3.0);
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(second.reports, (Reports{"45 loaded", "105 reward", "105 closed"}));
}

// The first advert's reward handler starts a new load, which drops the close still due from the
// first. The second is skipped, so it brings a close but no reward. Two closes in the list would
// mean the old advert was still reporting.
TEST_F(ScriptedAdverts, AHandlerMayLoadTheNextAdvertFromInsideAReport) {
    adverts->Queue(AdOutcome::Completed);
    adverts->Queue(AdOutcome::Skipped);
    int loads = 0;
    engine::RewardedAdHandlers handlers;
    handlers.loaded = [&] { adverts->Show(); };
    handlers.rewardEarned = [&] {
        recorder.reports.push_back("reward");
        if (++loads == 1)
            adverts->Load("next", handlers);  // the first advert's close is no longer heard
    };
    handlers.closed = [&] { recorder.reports.push_back("closed"); };
    adverts->Load("first", handlers);
    h.RunSeconds(5.0);
    EXPECT_EQ(recorder.reports, (Reports{"reward", "closed"}));
}

TEST_F(ScriptedAdverts, AThrowingHandlerIsLoggedAndTheAdvertStillCloses) {
    engine::RewardedAdHandlers handlers;
    handlers.loaded = [&] { adverts->Show(); };
    // The exception must stop at the provider: it is logged, and the close that follows the reward
    // is still delivered, so a game waiting for it is not left hanging.
    handlers.rewardEarned = [] { throw std::runtime_error("reward handler broke"); };
    handlers.closed = [&] { recorder.reports.push_back("closed"); };
    adverts->Load("u", handlers);
    h.RunSeconds(2.0);
    EXPECT_EQ(recorder.reports, Reports{"closed"});
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "reward handler broke"));
}

}  // namespace
