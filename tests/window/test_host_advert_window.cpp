/*
 * Runs the whole app for a fixed number of frames with an advert requested during set-up, then
 * checks what was on show. The first callback builds the scene and starts the load, and the loaded
 * handler shows the advert. The second callback copies the simulator's state into locals, which
 * are read once RunApp has returned. The saved screenshot is then loaded back and its colours
 * counted.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "../engine/TestFiles.h"
#include "GameWindow.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/host/AdvertSimulator.h"
#include "engine/host/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::SceneObject;

// A window run asks the host for an advert: the simulator's modal covers a lit scene, its countdown
// running, and is kept as host_advert_window.png.
TEST(WindowHostAdvert, TheSimulatorCoversTheScreenWhileItsCountdownRuns) {
    if (!game_window::HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    engine::AppConfig config;
    config.frames = 150;
    config.screenshot = std::filesystem::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / "host_advert_window.png";
    config.dataDir = enginetest::MakeTempDir("host_advert_window_data");
    // A picture left by an earlier run would satisfy the checks at the end, so it goes first.
    std::filesystem::remove(config.screenshot);

    bool loaded = false, showing = false;
    double left = 0.0;
    int code = engine::RunApp(
        config,
        [&](engine::Engine& e) {
            auto& cam = SceneObject::Create("Main Camera");
            cam.tag = engine::Camera::kMainTag;
            cam.AddComponent<engine::Camera>().background = {0.3f, 0.5f, 0.35f, 1.f};
            // Tiles stand at x = -6, -3, 0, 3 and 6, and their green rises from 0.4 to 0.8, so
            // each has its own colour.
            for (int i = 0; i < 5; ++i) {
                auto& s = SceneObject::Create("Tile");
                s.GetTransform().localPosition = {-6.f + i * 3.f, 0.f, 0.f};
                auto& r = s.AddComponent<engine::SpriteRenderer>();
                r.size = {2.f, 2.f};
                r.color = {0.9f, 0.4f + 0.1f * i, 0.2f, 1.f};
            }
            engine::RewardedAdProvider& ads = e.GetHost().Adverts();
            engine::RewardedAdHandlers handlers;
            handlers.loaded = [&] {
                loaded = true;
                ads.Show();
            };
            ads.Load("simulated-unit", std::move(handlers));
            return true;
        },
        [&](engine::Engine& e) {
            // With any other provider the cast gives null, the locals keep false and 0, and the
            // checks below fail.
            if (auto* sim = dynamic_cast<engine::AdvertSimulator*>(&e.GetHost().Adverts())) {
                showing = sim->Modal() != nullptr;
                left = sim->SecondsLeft();
            }
        });
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(showing);
    EXPECT_GT(left, 0.0);

    engine::SurfacePtr png(IMG_Load(config.screenshot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_GT(game_window::Colours(png.get()), 8u);
}

}  // namespace
