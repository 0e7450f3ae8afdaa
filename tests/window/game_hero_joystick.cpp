#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "GameWindow.h"
#include "battle/player/PlayerComponents.h"
#include "battle/player/PlayerView.h"
#include "battle/views/ViewComponents.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

// The hero's prefab in a real window, steered by a mouse drag on the on-screen joystick: the hero walks
// toward the knob, the camera follows, and the base and knob are drawn under the pointer.
namespace {

using engine::SceneObject;

using game_window::HaveDisplay;
using game_window::Pixel;

TEST(GameHeroJoystick, AMouseDragOnTheFieldWalksTheHeroAndShowsTheStick) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    engine::AppConfig config = game_window::WindowConfig("hero_joystick_window", 90);
    const std::filesystem::path shot = config.screenshot;
    std::filesystem::remove(shot);

    Injection::Context ctx;
    Injection::Injector injector{ctx};
    ctx.InstallAll(&injector);
    ctx.Install(&ctx);
    ctx.ApplyInstall();
    Game::PlayerView* hero = nullptr;
    int frame = 0;
    float startX = 0.f, lastX = 0.f, camGap = 1.f;
    bool joystickShown = false;
    const int code = engine::RunApp(
        config,
        [&](engine::Engine& e) {
            Game::RegisterViewComponents(e.Registry());
            Game::RegisterPlayerComponents(e.Registry());
            auto& cam = SceneObject::Create("Main Camera");
            cam.tag = engine::Camera::kMainTag;
            cam.GetTransform().localPosition = {0.f, 0.f, -10.f};
            cam.AddComponent<engine::Camera>().background = engine::Color{0.2f, 0.3f, 0.2f, 1.f};
            SceneObject* obj = engine::Instantiate("Hero2002");
            hero = obj ? obj->GetComponent<Game::PlayerView>() : nullptr;
            if (!hero)
                return false;
            hero->InjectFields(injector);
            hero->Init();
            hero->AttachCamera(true);
            startX = hero->Position().x;
            return true;
        },
        [&](engine::Engine& e) {
            ++frame;
            if (frame == 5)
                e.GetInput().PushPointer(engine::kMousePointer, 400.f, 500.f, engine::PointerPhase::Down);
            // Held there every frame: the display's own pointer may wander into the window meanwhile.
            if (frame >= 6)
                e.GetInput().PushPointer(engine::kMousePointer, 480.f, 500.f, engine::PointerPhase::Move);
            if (SceneObject* j = SceneObject::Find("Joystick"))
                if (auto* joy = j->GetComponent<engine::Joystick>())
                    joystickShown = joystickShown || joy->Source() == engine::JoystickSource::Pointer;
            if (hero) {
                lastX = hero->Position().x;
                if (engine::Camera* c = engine::Camera::Main())
                    camGap = std::abs(c->GetTransform().Position().x - lastX);
            }
        });
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(joystickShown);
    // About 1.4 s at 2.6 units a second, full deflection to the right.
    EXPECT_GT(lastX - startX, 2.5f);
    EXPECT_LT(camGap, 1e-3f);

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // The knob is drawn at the rim, right of where the press started: lighter than the ground there.
    uint8_t r, g, b;
    SDL_GetRGB(Pixel(png.get(), 400 + 66, 500), png->format, &r, &g, &b);
    EXPECT_GT(r + g + b, 3 * 150) << int(r) << "," << int(g) << "," << int(b);
}

}  // namespace
