/*
 * Starts the game in a window, opens the settings panel over the play state and presses each
 * language entry on it, recording the resulting language, the title text and a picture. The
 * per-frame callback moves through three stages: started false, phaseStart still negative, then a
 * clock t counted from the frame the main scene appeared. From t = 100 the clock alone decides
 * which entry is handled, so no counter is kept. The arrays filled in the callback are compared
 * after RunApp returns, with index i meaning the same language in each of them.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "GameInWindow.h"
#include "GameWindow.h"
#include "app/Game.h"
#include "app/behaviours/StartPanelBehaviour.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/State.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/framework/UIManager.h"
#include "ui/home/SettingPanel.h"
#include "ui/widgets/MyText.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

namespace {

using game_window::InMainScene;
using game_window::World;

namespace fs = std::filesystem;
using LanguageType = Game::LanguageMgr::LanguageType;

// The settings panel over the play state, once in each language chosen on its own list: a picture of
// each, with the title read in that language.
TEST(GameSettingPanel, EachLanguageChosenOnThePanelRedrawsIt) {
    if (!game_window::HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    // The order matches the entries of the panel's list and the expected arrays at the end.
    // Changing one means changing the others.
    constexpr std::array<const char*, 3> kNames = {"cn", "tc", "en"};
    std::array<fs::path, 3> shots;
    for (size_t i = 0; i < shots.size(); ++i) {
        shots[i] = fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) /
                   (std::string("window-setting-panel-") + kNames[i] + ".png");
        fs::remove(shots[i]);
    }
    const fs::path data = enginetest::MakeTempDir("window_setting_data");
    // Kept so the language can be put back, since other tests in the same process read the same
    // setting.
    const LanguageType before = Game::LanguageMgr::NowType();

    engine::AppConfig config;
    config.frames = 3000;  // a bound: the test quits after the last picture
    config.dataDir = data;
    bool started = false;
    // Negative until the main scene is reached. The check after the run uses the same mark to tell
    // that it never was.
    int64_t phaseStart = -1;
    std::array<std::string, 3> titles;
    std::array<LanguageType, 3> chosen{};
    int code = engine::RunApp(
        config, [](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            const int64_t f = e.FrameCount();
            if (!started) {
                // Before frame 10 no lookup is made. After that it repeats each frame until the
                // behaviour is found and clicked.
                engine::SceneObject* o = f >= 10 ? engine::SceneObject::Find("Canvas/StartPanel") : nullptr;
                if (auto* start = o ? o->GetComponent<Game::StartPanelBehaviour>() : nullptr) {
                    start->OnStartBtnClick();
                    started = true;
                }
                return;
            }
            if (phaseStart < 0) {
                if (InMainScene())
                    phaseStart = f;
                return;
            }
            Injection::Context& ctx = World()->Context();
            Game::UIManager* ui = ctx.Get<Game::UIManager>();
            // Fetched anew each frame and tested below before use, as the panel is not opened
            // until t = 30.
            auto* panel = ui->GetPanel<Game::SettingPanel>();
            const int64_t t = f - phaseStart;
            if (t == 30) {
                ctx.Get<Game::UserModel>()->ChangeGuide(true);
                // The parameter carries the world's services to the panel.
                auto param = std::make_shared<Game::SettingPanelParam>();
                param->SetContext(&ctx);
                ui->OpenPanel<Game::SettingPanel>(param);
                return;
            }
            // Entry i is chosen at 100 + 40 i and pictured 20 frames later.
            if (t < 100 || !panel || !panel->View())
                return;
            // For t = 140 this gives step 1, at 0, so the second entry is pressed. At t = 160 it
            // is step 1, at 20, so that entry is pictured. At t = 220 step becomes 3 and the run
            // quits.
            const int64_t step = (t - 100) / 40, at = (t - 100) % 40;
            if (step >= 3) {
                e.Quit();
                return;
            }
            const auto i = static_cast<size_t>(step);
            // A list shorter than three skips the press. With two entries the third reading would
            // repeat the second language, and the comparison of chosen would fail.
            if (at == 0 && i < panel->View()->Languages().size()) {
                // Pressing the button rather than calling ChangeType puts the panel's own handling
                // of a choice under test.
                if (Game::UIButton* b = panel->View()->Languages()[i].button)
                    b->Press();
            } else if (at == 20) {
                // Language, title and picture are taken in the same frame, so they describe one
                // state.
                chosen[i] = Game::LanguageMgr::NowType();
                engine::SceneObject* title = panel->View()->GetObject().FindChild("Panel/Ribbon/Title");
                auto* text = title ? title->GetComponent<Game::MyText>() : nullptr;
                // A missing title or text component leaves an empty string, which matches none of
                // the expected titles.
                titles[i] = text ? text->text : "";
                e.Render();
                e.GetRenderer().SaveScreenshot(shots[i]);
            }
        });
    // Done ahead of the assertions, because a failing ASSERT returns from the test and would skip
    // it.
    Game::LanguageMgr::ChangeType(before);
    std::error_code ec;
    fs::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    ASSERT_GE(phaseStart, 0) << "the main scene was never reached";
    // Shows that each press selected its own language, while the titles below show that the open
    // panel followed it.
    EXPECT_EQ(chosen, (std::array<LanguageType, 3>{LanguageType::CN, LanguageType::TC, LanguageType::EN}));
    EXPECT_EQ(titles, (std::array<std::string, 3>{"设置", "設定", "Settings"}));
    for (const fs::path& shot : shots) {
        SCOPED_TRACE(shot.string());
        engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, config.width);
        EXPECT_EQ(png->h, config.height);
        // The dimmed field under the framed panel with its art, texts and switches.
        EXPECT_GT(game_window::Colours(png.get()), 20u);
    }
}

}  // namespace
