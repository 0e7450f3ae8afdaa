/*
 * Checks what the hero's view does with stick events, model changes and its own position. A test
 * spawns the hero once, broadcasts input events directly without a joystick, and runs engine
 * frames for movement and animation or timer steps for the hit colour. Results are read from the
 * view, its skeleton, the life bar and the camera's parent. Life changes start at the model and
 * reach the view from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace {

using Game::EventManager;
using Game::PlayerView;
using Game::StopDir;
using Direct = Game::GlobalEnum::PlayerMoveDirect;

class PlayerViews : public playertest::HeroWorld {
  protected:
    // Spawns on each call, so a test calls it once and keeps the reference. EXPECT is used because
    // ASSERT needs a function that returns void.
    PlayerView& Hero() {
        hero = SpawnHero(2002);  // speed 2.6
        EXPECT_NE(hero, nullptr);
        view = hero ? hero->GetPlayerView() : nullptr;
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static void Stick(float x, float y) { EventManager::GameInputCoordinateEvent.BroadCastEvent(x, y); }
    // Same order as the real joystick: the end comes first, while the view still holds the last
    // vector, and the zero vector follows. Swapping them would lose the vector from which the stop
    // direction is taken.
    static void Release() {
        EventManager::GameInputEndEvent.BroadCastEvent();
        EventManager::GameInputCoordinateEvent.BroadCastEvent(0.f, 0.f);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : h.log.Lines())
            if (line.level == engine::LogLevel::Error)
                out.push_back(line.text);
        return out;
    }

    Game::PlayerEntity* hero = nullptr;
    PlayerView* view = nullptr;
};

TEST_F(PlayerViews, TheRolePrefabHasEveryNamedPartAndTheCameraFollows) {
    PlayerView& v = Hero();
    ASSERT_NE(v.Bone(), nullptr);
    ASSERT_NE(v.BloodBarFill(), nullptr);
    ASSERT_NE(v.Root(), nullptr);
    ASSERT_NE(v.Animator(), nullptr);
    EXPECT_EQ(v.Animator()->rigName, "Hero2002");
    EXPECT_EQ(v.Layer(), Game::GlobalEnum::Layer::Player);
    EXPECT_EQ(v.TargetLayers(), std::vector<Game::GlobalEnum::Layer>{Game::GlobalEnum::Layer::Monster});
    EXPECT_FLOAT_EQ(v.hitColorTime, 0.3f);
    EXPECT_FLOAT_EQ(v.Speed(), 2.6f);
    EXPECT_EQ(v.CameraRoot(), &cameraRoot->GetTransform());
    EXPECT_EQ(camera->GetTransform().Parent(), &v.GetTransform());
    EXPECT_EQ(v.CurHp(), 100);
    EXPECT_FLOAT_EQ(v.BloodBar(), 1.f);
    // Only errors that mention the view count, such as a part it could not find; others are let
    // through.
    for (const std::string& e : Errors())
        EXPECT_EQ(e.find("PlayerView"), std::string::npos) << e;

    Stick(1.f, 0.f);
    h.RunSeconds(1.0);
    const engine::Vec3 cam = camera->GetTransform().Position();
    EXPECT_NEAR(cam.x, v.Position().x, 1e-4f);
    EXPECT_NEAR(cam.z, -10.f, 1e-4f);

    // Leaving puts the camera back home where it was last.
    entities->RemoveEntity(hero->Guid(), true);
    EXPECT_EQ(camera->GetTransform().Parent(), &cameraRoot->GetTransform());
    EXPECT_NEAR(camera->GetTransform().Position().x, cam.x, 1e-4f);
}

TEST_F(PlayerViews, TheStickVectorTimesTheSpeedMovesTheBody) {
    struct Case {
        float x, y;
    };
    PlayerView& v = Hero();
    // Each case starts where the previous one ended, hence the differences. (0.6, 0.8) has length
    // 1 and should cover 3.12 and 4.16 units; half deflection covers 2.6.
    for (Case c : {Case{1.f, 0.f}, Case{0.5f, 0.f}, Case{0.f, -1.f}, Case{0.6f, 0.8f}, Case{0.f, 0.f}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const engine::Vec3 from = v.Position();
        Stick(c.x, c.y);
        h.RunSeconds(2.0);
        const engine::Vec3 to = v.Position();
        // Two seconds at 2.6 units a second, scaled by the deflection.
        EXPECT_NEAR(to.x - from.x, c.x * 2.6f * 2.f, 0.06f);
        EXPECT_NEAR(to.y - from.y, c.y * 2.6f * 2.f, 0.06f);
    }
}

TEST_F(PlayerViews, APausedHeroIgnoresTheStickAndStaysPut) {
    PlayerView& v = Hero();
    Stick(1.f, 0.f);
    h.RunFrames(2);
    v.Pause(true);
    const engine::Vec3 at = v.Position();
    // A new vector given during the pause is dropped and not saved for later, so after the resume
    // the hero goes on to the right.
    Stick(-1.f, 0.f);
    h.RunSeconds(1.0);
    EXPECT_NEAR(v.Position().x, at.x, 1e-3f);
    EXPECT_FLOAT_EQ(v.XMove(), 1.f);  // the pause kept the old vector
    v.Pause(false);
    h.RunSeconds(1.0);
    // One second at 2.6 units a second, with some room for the time it takes to get moving again.
    EXPECT_GT(v.Position().x, at.x + 2.f);

    // Letting go during a pause: the hero stands still after the resume.
    v.Pause(true);
    // Unlike a new direction, a release is accepted while paused; otherwise the hero would walk on
    // with no finger on the stick.
    Release();
    v.Pause(false);
    const engine::Vec3 still = v.Position();
    h.RunSeconds(1.0);
    EXPECT_NEAR(v.Position().x, still.x, 1e-3f);
}

TEST_F(PlayerViews, FacingFollowsTheStickAndTheSkeletonWalksWhileDeflected) {
    PlayerView& v = Hero();
    struct Case {
        float x, y;
        bool right;
        const char* anim;
    };
    // The order matters, since a zero x keeps the facing of the case before. The last case shows
    // two different thresholds: -0.005 is enough to turn the hero left but too little to make it
    // walk.
    const Case cases[] = {
        {-1.f, 0.f, false, "Walk"},  {0.f, 1.f, false, "Walk"},  // straight up keeps the last facing
        {0.3f, -0.2f, true, "Walk"}, {0.f, 0.f, true, "Idle"},  {-0.005f, 0.f, false, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Stick(c.x, c.y);
        h.RunFrames(2);
        EXPECT_EQ(v.MirrorX(), c.right);
        EXPECT_EQ(v.Bone()->localScale.x > 0.f, c.right);
        // Mirroring flips only the sign of the scale; the size must stay 1.
        EXPECT_FLOAT_EQ(std::fabs(v.Bone()->localScale.x), 1.f);
        EXPECT_EQ(v.Animator()->CurrentName(), c.anim);
    }
}

TEST_F(PlayerViews, StopDirectionIsTakenFromTheLastVectorFromTheSecondReleaseOn) {
    PlayerView& v = Hero();
    EXPECT_EQ(v.GetStopDir(), StopDir::X);
    Stick(0.f, 1.f);
    Release();  // the first one is ignored
    EXPECT_EQ(v.GetStopDir(), StopDir::X);
    struct Case {
        float x, y;
        StopDir want;
    };
    // The first three cases replace the direction. The last sends a zero vector before the
    // release, which leaves the earlier XY in place.
    for (Case c : {Case{0.f, 1.f, StopDir::Y}, Case{1.f, 0.f, StopDir::X}, Case{0.5f, 0.5f, StopDir::XY},
                   Case{0.f, 0.f, StopDir::XY}}) {
        Stick(c.x, c.y);
        Release();
        EXPECT_EQ(v.GetStopDir(), c.want) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(v.XMove(), 0.f);  // the release's (0, 0) came after
    }
}

TEST_F(PlayerViews, TheLifeBarShowsTheLifeLeftAndAHitFlashesRedFor0_3s) {
    PlayerView& v = Hero();
    heroModel->Change(-25);
    EXPECT_EQ(v.CurHp(), 75);
    EXPECT_FLOAT_EQ(v.BloodBar(), 0.75f);
    // The bar shrinks along one axis only, so its height must not change.
    EXPECT_FLOAT_EQ(v.BloodBarFill()->localScale.y, 1.f);
    EXPECT_EQ(v.Animator()->color, (engine::Color{1.f, 0.f, 0.f, 1.f}));
    // Two steps of 0.1 s stay inside the 0.3 s flash; the next two bring the time to 0.4 s and
    // past its end.
    Pass(0.2, 0.1);
    EXPECT_EQ(v.Animator()->color, (engine::Color{1.f, 0.f, 0.f, 1.f}));
    Pass(0.2, 0.1);
    EXPECT_EQ(v.Animator()->color, engine::Color::White());

    heroModel->Change(10);  // healing does not flash
    EXPECT_EQ(v.CurHp(), 85);
    EXPECT_EQ(v.Animator()->color, engine::Color::White());
    // The loss is far larger than the life left, yet the bar stops at 0 and does not turn
    // negative.
    heroModel->Change(-1000);
    EXPECT_FLOAT_EQ(v.BloodBar(), 0.f);
}

TEST_F(PlayerViews, CrossingHalfTilesTellsTheMapAndTheBlocks) {
    PlayerView& v = Hero();
    std::vector<Direct> moves;
    std::vector<std::pair<int, int>> blocks;
    auto a = EventManager::PlayerMoveDirectUpdateMapEvent.Subscribe([&](Direct d) { moves.push_back(d); });
    auto b = EventManager::PlayerUpdateMapIdEvent.Subscribe([&](int x, int y) { blocks.emplace_back(x, y); });
    struct Case {
        engine::Vec3 at;
        std::vector<Direct> moves;  // raised by this step
        std::vector<std::pair<int, int>> blocks;
    };
    // A half tile is 9.6 wide and 5.4 high. The x values 5, 10, 20, -1 and -10 lie in half tiles
    // 0, 1, 2, -1 and -2. Each case moves on from the position of the one before, so they cannot
    // be reordered.
    const std::vector<Case> cases = {
        {{5.f, 0.f, 0.f}, {}, {}},                       // still half tile 0
        {{10.f, 0.f, 0.f}, {Direct::Right}, {{0, 0}}},   // across x = 9.6: a tile edge
        {{20.f, 0.f, 0.f}, {}, {{1, 0}}},                // across 19.2: a tile centre, a new block
        {{-1.f, 0.f, 0.f}, {}, {{0, 0}}},                // back to half tile -1: no edge crossed
        {{-10.f, 0.f, 0.f}, {Direct::Left}, {{0, 0}}},   // across -9.6
        {{-10.f, 6.f, 0.f}, {Direct::Up}, {{0, 0}}},     // across y = 5.4
        {{-10.f, -6.f, 0.f}, {Direct::Down}, {{0, 0}}},  // across -5.4 (half rows 1 → -2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        moves.clear();
        blocks.clear();
        v.SetPosition(c.at);
        // Called by hand, so each step is judged from the new position alone, without running
        // frames.
        v.RefreshMap();
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(blocks, c.blocks);
    }
    EXPECT_EQ(v.GetCurMapIndex(), (engine::Vec2{0.f, 0.f}));
    // The index comes straight from the position, with no refresh in between: -40 / 19.2 is about
    // -2.08 and 25 / 10.8 about 2.31, cut towards zero to -2 and 2.
    v.SetPosition({-40.f, 25.f, 0.f});
    EXPECT_EQ(v.GetCurMapIndex(), (engine::Vec2{-2.f, 2.f}));
}

}  // namespace
