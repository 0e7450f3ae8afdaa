/*
 * Draws a skeleton, a particle burst and a line into a small offscreen picture and compares single
 * pixels with the colours they should leave there. The fixture writes a rig and a solid sprite to
 * a temporary content directory, starts a headless engine on it and adds a main camera. The test
 * then builds its objects, runs half a second of frames, and takes a new picture after each change
 * of sorting order or particle state.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Offscreen.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::Color;
using engine::SceneObject;

// Opaque colours with alpha in the high byte, then red, green and blue, the form in which At reads
// a pixel.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kBlack = 0xFF000000u;

// 192x108 offscreen, 10 pixels per unit, centred on the origin.
class EffectsOnScreen : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, and these four depend on it: the
    // path, then the files, then the engine that is given that path, then a camera in the engine's
    // scene. The process id keeps test processes that run side by side out of each other's
    // directory.
    std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("emberwake-fx-" + std::to_string(::getpid()));
    bool made = Prepare();
    engine::testing::Headless h{Options()};
    engine::Camera& camera = MakeCamera();

    ~EffectsOnScreen() override {
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }
    // Returns a value only so that it can run as the initialiser of a member, ahead of the engine.
    bool Prepare() {
        std::filesystem::create_directories(content / "rigs");
        // A red 2x2-unit body that bobs up one unit, and a hat whose sprite does not exist.
        std::ofstream(content / "rigs" / "Figure.json") << R"({
          "bones": [ {"name": "root"}, {"name": "body", "parent": "root"}, {"name": "hat", "parent": "body", "y": 2} ],
          "slots": [ {"name": "body", "bone": "body", "sprite": "red.png"},
                     {"name": "hat", "bone": "hat", "sprite": "Battle/no_such_hat"} ],
          "animations": { "Walk": { "duration": 1,
            "bones": { "body": { "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 2} ] } } } }
        })";
        offscreen::WriteSolidPng(content / "red.png", 200, kRed);
        return true;
    }
    engine::testing::HeadlessOptions Options() { return offscreen::Options(192, 108, content); }
    engine::Camera& MakeCamera() {
        auto& o = SceneObject::Create("Main Camera");
        o.tag = engine::Camera::kMainTag;
        auto& c = o.AddComponent<engine::Camera>();
        c.background = Color::Black();
        return c;
    }
    engine::SurfacePtr Frame() {
        h.Render();
        return static_cast<engine::SdlRenderer&>(h.GetEngine().GetRenderer()).ReadPixels();
    }
    // The point must lie inside the picture, within 9.6 units of the centre across and 5.4 up or
    // down, since the index is used as it comes. World x -4 lands on column 96 - 40 = 56. Rows are
    // stepped by pitch in bytes, and a pixel is read as four bytes.
    uint32_t At(SDL_Surface* s, float wx, float wy) {
        engine::Vec2 p = camera.WorldToScreenPoint({wx, wy, 0.f});
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    // Steps of 0.1 unit are one pixel each, so a half of 0.15 tries three or four points each way.
    // It suits a sprite whose exact colours are not fixed by the test.
    bool AnyLit(SDL_Surface* s, float wx, float wy, float half) {
        for (float x = wx - half; x <= wx + half; x += 0.1f)
            for (float y = wy - half; y <= wy + half; y += 0.1f)
                if (At(s, x, y) != kBlack)
                    return true;
        return false;
    }
};

TEST_F(EffectsOnScreen, SkeletonParticlesAndLinesPutPixelsOnScreen) {
    auto& figure = SceneObject::Create("Figure");
    figure.GetTransform().localPosition = {-4.f, -2.f, 0.f};
    auto& skel = figure.AddComponent<engine::SkeletonAnimation>();
    skel.rigName = "Figure";
    skel.animationName = "Walk";

    auto& fx = SceneObject::Create("Effect");
    fx.GetTransform().localPosition = {4.f, 2.f, 0.f};
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.rateOverTime = 0.f;
    ps.startSpeed = 0.f;
    ps.startSize = 1.f;
    ps.startLifetime = 5.f;
    ps.startColor = {0.f, 1.f, 0.f, 1.f};
    // Three particles at time zero and none later; with no speed and five seconds of life they
    // stay stacked on the effect's position for the whole test.
    ps.bursts = {{0.f, 3}};

    auto& lineObj = SceneObject::Create("Line");
    auto& line = lineObj.AddComponent<engine::LineRenderer>();
    line.points = {{-8.f, 4.f, 0.f}, {-2.f, 4.f, 0.f}};
    line.SetWidth(0.6f);
    line.SetColor({0.f, 0.f, 1.f, 1.f});

    h.RunFrames(30);  // half way through Walk: the body is one unit up
    h.log.Clear();
    auto f = Frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(At(f.get(), -4.f, -1.f), kRed);
    // The lifted body spans y -2 to 0. Without the animation it would span -3 to -1 and this point
    // would be red. The hat's bone sits two units above the body's, at -2 + 1 + 2 = 1.
    EXPECT_EQ(At(f.get(), -4.f, -2.5f), kBlack);     // below the lifted body
    EXPECT_TRUE(AnyLit(f.get(), -4.f, 1.f, 0.15f));  // the missing hat shows the placeholder
    EXPECT_EQ(At(f.get(), 4.f, 2.f), kGreen);
    EXPECT_EQ(At(f.get(), -5.f, 4.f), kBlue);

    // A sprite sorted above the skeleton covers it; one below does not.
    auto& cover = SceneObject::Create("Cover");
    cover.GetTransform().localPosition = {-4.f, -1.f, 0.f};
    auto& sr = cover.AddComponent<engine::SpriteRenderer>();
    sr.size = {1.f, 1.f};
    sr.color = {0.f, 0.f, 1.f, 1.f};
    sr.sortingOrder = 1;
    f = Frame();
    EXPECT_EQ(At(f.get(), -4.f, -1.f), kBlue);
    skel.sortingOrder = 2;
    f = Frame();
    EXPECT_EQ(At(f.get(), -4.f, -1.f), kRed);

    // Gone when the effect stops and clears.
    ps.Stop(true, true);
    f = Frame();
    EXPECT_EQ(At(f.get(), 4.f, 2.f), kBlack);
}

}  // namespace
