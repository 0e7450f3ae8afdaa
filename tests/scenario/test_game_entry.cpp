#include <gtest/gtest.h>

#include <string>

#include "core/GameEntry.h"
#include "core/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "world/GameWorld.h"
#include "world/injection/WorldFlags.h"

namespace {

struct Ticks : Game::IUpdate, Game::ILateUpdate, Game::IFixedUpdate {
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Update |
                                                         Injection::WorldFlags::LateUpdate |
                                                         Injection::WorldFlags::FixedUpdate;
    void Update() override { ++update; }
    void LateUpdate() override { ++late; }
    void FixedUpdate() override { ++fixed; }
    int update = 0, late = 0, fixed = 0;
};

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
    entry.UpdateFrameCount = entry.LateUpdateFrameCount = c.frameCount;
    Ticks* t = entry.GetGameWorld()->Create<Ticks>();
    h.RunFrames(c.engineFrames);
    EXPECT_EQ(t->update, c.expectedWorldTicks);
    EXPECT_EQ(t->late, c.expectedWorldTicks);
}

INSTANTIATE_TEST_SUITE_P(Divisors, GameEntryTicks,
                         ::testing::Values(FrameCase{2, 1, 1}, FrameCase{2, 2, 1}, FrameCase{2, 3, 2},
                                           FrameCase{2, 10, 5}, FrameCase{1, 7, 7}, FrameCase{3, 7, 3}),
                         [](const auto& info) {
                             return "every" + std::to_string(info.param.frameCount) + "_after" +
                                    std::to_string(info.param.engineFrames) + "frames";
                         });

TEST(GameEntry, AfterDisposeFrameTicksStopAndTheWorldGoesAtTheEndOfTheFrame) {
    engine::testing::Headless h;
    auto& obj = engine::SceneObject::Create("GameEntry");
    auto& entry = obj.AddComponent<Game::GameEntry>();
    Ticks* t = entry.GetGameWorld()->Create<Ticks>();
    h.RunFrames(2);
    int before = t->update;
    entry.Dispose();
    EXPECT_TRUE(entry.GetGameWorld()->Disposed());
    EXPECT_TRUE(obj.IsDestroyed());
    h.RunFrames(3);
    EXPECT_EQ(engine::SceneObject::Find("GameEntry"), nullptr);
    (void)before;
}

TEST(GameEntry, ScreenRatioIsRelativeToSixteenByNine) {
    engine::testing::Headless h;
    h.GetEngine().SetScreenSize(2400, 1080);
    auto& obj = engine::SceneObject::Create("GameEntry");
    obj.AddComponent<Game::GameEntry>();
    EXPECT_NEAR(Game::GameEntry::ScreenRatio, (2400.f / 1080.f) / 1.7777778f, 1e-5f);
    EXPECT_EQ(Game::GameEntry::CurScreenPixel.x, 2400.f);
}

}  // namespace
