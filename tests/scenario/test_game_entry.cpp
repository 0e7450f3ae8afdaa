/*
 * Drives the entry component in a headless engine and checks how it paces its world, what disposal
 * stops, and the ratio it derives from the screen size. A counter object created inside the
 * entry's world records the callbacks that reach it, and frames are advanced by explicit calls, so
 * the expected counts are exact numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameEntry.h"
#include "core/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "world/GameWorld.h"
#include "world/injection/WorldFlags.h"

namespace {

struct TickCounts {
    int update = 0, late = 0, fixed = 0;
};

struct Ticks : Game::IUpdate, Game::ILateUpdate, Game::IFixedUpdate {
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Update |
                                                         Injection::WorldFlags::LateUpdate |
                                                         Injection::WorldFlags::FixedUpdate;
    void Update() override { ++Counts().update; }
    void LateUpdate() override { ++Counts().late; }
    void FixedUpdate() override { ++Counts().fixed; }
    // Resolved on each callback, so setting `counts` after creation redirects the ticks that
    // follow, and `own` stops growing from then on.
    TickCounts& Counts() { return counts ? *counts : own; }
    // Where the counts go: its own, or the test's when the ticker may not outlive the test's reads.
    TickCounts* counts = nullptr;
    TickCounts own;
};

// The expected count is engineFrames / frameCount rounded up, because the first frame ticks: 7
// frames at divisor 3 tick on frames 1, 4 and 7, which makes 3.
struct FrameCase {
    int frameCount;
    int engineFrames;
    int expectedWorldTicks;
};

class GameEntryTicks : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GameEntryTicks, WorldTicksOnEveryFrameCountthFrameStartingWithTheFirst) {
    const FrameCase c = GetParam();
    engine::testing::Headless h;
    auto& obj = engine::SceneObject::Create("GameEntry");
    auto& entry = obj.AddComponent<Game::GameEntry>();
    // Awake already ran with the default divisor; restart the counters as a scene value would.
    entry.FrameCount = c.frameCount;
    // Counters that already stand at the divisor make the very next frame due; starting them at 0
    // would shift the ticks the cases expect.
    entry.UpdateFrameCount = entry.LateUpdateFrameCount = c.frameCount;
    Ticks* t = entry.GetGameWorld()->Create<Ticks>();
    h.RunFrames(c.engineFrames);
    EXPECT_EQ(t->own.update, c.expectedWorldTicks);
    EXPECT_EQ(t->own.late, c.expectedWorldTicks);
}

INSTANTIATE_TEST_SUITE_P(Divisors, GameEntryTicks,
                         ::testing::Values(FrameCase{2, 1, 1}, FrameCase{2, 2, 1}, FrameCase{2, 3, 2},
                                           FrameCase{2, 10, 5}, FrameCase{1, 7, 7}, FrameCase{3, 7, 3}),
                         [](const auto& info) {
                             // Gives names such as every3_after7frames. gtest wants them unique
                             // and made of letters, digits and underscores, so no two cases may
                             // share both numbers.
                             return "every" + std::to_string(info.param.frameCount) + "_after" +
                                    std::to_string(info.param.engineFrames) + "frames";
                         });

TEST(GameEntry, AfterDisposeFrameTicksStopAndTheWorldGoesAtTheEndOfTheFrame) {
    engine::testing::Headless h;
    auto& obj = engine::SceneObject::Create("GameEntry");
    auto& entry = obj.AddComponent<Game::GameEntry>();
    // The ticker goes with the world; its counts are kept here.
    TickCounts counts;
    Ticks* t = entry.GetGameWorld()->Create<Ticks>();
    t->counts = &counts;
    h.RunFrames(6);
    // A copy, since `counts` goes on being written. The asserts that follow keep the later
    // equality checks from passing on counters that never moved.
    const TickCounts before = counts;
    ASSERT_GT(before.update, 0);
    ASSERT_GT(before.late, 0);
    ASSERT_GT(before.fixed, 0);
    entry.Dispose();
    EXPECT_TRUE(entry.GetGameWorld()->Disposed());
    EXPECT_TRUE(obj.IsDestroyed());
    h.RunFrames(6);
    EXPECT_EQ(engine::SceneObject::Find("GameEntry"), nullptr);
    EXPECT_EQ(counts.update, before.update);
    EXPECT_EQ(counts.late, before.late);
    EXPECT_EQ(counts.fixed, before.fixed);
}

TEST(GameEntry, ScreenRatioIsRelativeToSixteenByNine) {
    engine::testing::Headless h;
    // Set before the component is added, because the static values are read right after it with no
    // frame in between. 2400 / 1080 is about 2.222, and divided by 16:9 that gives 1.25.
    h.GetEngine().SetScreenSize(2400, 1080);
    auto& obj = engine::SceneObject::Create("GameEntry");
    obj.AddComponent<Game::GameEntry>();
    EXPECT_NEAR(Game::GameEntry::ScreenRatio, (2400.f / 1080.f) / 1.7777778f, 1e-5f);
    EXPECT_EQ(Game::GameEntry::CurScreenPixel.x, 2400.f);
}

}  // namespace
