/*
 * Checks how coroutine routines started on a component advance with engine frames, and what ends
 * them. Host's routines append to a shared vector as they go, mostly the current frame number, so
 * a test reads off when each step ran. Frames advance only through RunFrames, which makes the
 * expected numbers exact. Count returning to 0 shows that ended routines are also released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::SceneObject;

struct Host : engine::Component {
    // Frame numbers at which a routine went on; shared so a test can read them after the host is gone.
    std::shared_ptr<std::vector<int64_t>> log = std::make_shared<std::vector<int64_t>>();
    // Bound once to the vector that log holds, so log must be declared first and not be pointed
    // elsewhere later.
    std::vector<int64_t>& marks = *log;
    // Leaves n + 1 marks: one before the first wait and one after each. The coroutine reaches
    // marks through the host, so it must not resume once the host is destroyed.
    engine::Routine Frames(int n) {
        marks.push_back(engine::Engine::Get().FrameCount());
        for (int i = 0; i < n; ++i) {
            co_await engine::WaitFrame{};
            marks.push_back(engine::Engine::Get().FrameCount());
        }
    }
    engine::Routine Seconds(double s) {
        co_await engine::WaitSeconds{s};
        marks.push_back(engine::Engine::Get().FrameCount());
    }
    engine::Routine Throws() {
        co_await engine::WaitFrame{};
        throw std::runtime_error("routine broke");
    }
    engine::Routine StopsItself() {
        co_await engine::WaitFrame{};
        StopAllRoutines();
        marks.push_back(1);
        co_await engine::WaitFrame{};
        marks.push_back(2);
    }
};

class Routines : public ::testing::Test {
  protected:
    Host& MakeHost() { return SceneObject::Create("Host").AddComponent<Host>(); }
    engine::testing::Headless h;
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenOneStepAFrame) {
    Host& host = MakeHost();
    h.RunFrames(1);
    host.StartRoutine(host.Frames(2));
    ASSERT_EQ(host.marks.size(), 1u);
    h.RunFrames(3);
    // Started at frame 1, it marks 1 at once, then 2 and 3; the third frame finds it finished.
    EXPECT_EQ(host.marks, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
}

TEST_F(Routines, WaitSecondsFollowsEngineTime) {
    Host& host = MakeHost();
    host.StartRoutine(host.Seconds(0.5));
    h.RunFrames(29);
    EXPECT_TRUE(host.marks.empty());
    h.RunFrames(2);
    ASSERT_EQ(host.marks.size(), 1u);
    // Half a second ends at frame 30, which makes a headless frame 1/60 s.
    EXPECT_EQ(host.marks[0], 30);
    // A wait shorter than a frame still yields one frame.
    host.marks.clear();
    host.StartRoutine(host.Seconds(0.001));
    int64_t started = h.GetEngine().FrameCount();
    h.RunFrames(1);
    EXPECT_EQ(host.marks, std::vector<int64_t>{started + 1});
}

struct StopCase {
    const char* name;
    void (*stop)(Host&);
};

class RoutineStops : public Routines, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, TheRoutineGoesNoFurther) {
    Host& host = MakeHost();
    auto handle = host.StartRoutine(host.Frames(10));
    // This copy keeps the vector alive in the "destroyed" case, where host must not be touched
    // after the stop.
    auto marks = host.log;
    h.RunFrames(2);
    size_t before = marks->size();
    // A plain function pointer taking only the host cannot carry the handle, so this case has a
    // null stop and is picked by name.
    if (std::string(GetParam().name) == "handle")
        host.StopRoutine(handle);
    else
        GetParam().stop(host);
    h.RunFrames(3);
    EXPECT_EQ(marks->size(), before);
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStops,
    ::testing::Values(StopCase{"destroyed", [](Host& x) { SceneObject::Destroy(x.GetObject()); }},
                      StopCase{"deactivated", [](Host& x) { x.GetObject().SetActive(false); }},
                      StopCase{"stopAll", [](Host& x) { x.StopAllRoutines(); }}, StopCase{"handle", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, FailureIsLoggedAndSelfStopIsSafe) {
    Host& host = MakeHost();
    host.StartRoutine(host.Throws());
    // Both routines wake in the same frame, and StopAllRoutines would also end Throws, so Throws
    // is started first to reach its exception.
    host.StartRoutine(host.StopsItself());
    h.RunFrames(3);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "routine broke"));
    // A routine that stops itself still runs on to its next co_await, so 1 is recorded and 2 is
    // not.
    EXPECT_EQ(host.marks, std::vector<int64_t>{1});
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
}

}  // namespace
