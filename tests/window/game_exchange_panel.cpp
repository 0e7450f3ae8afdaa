/*
 * Boots the whole game in a window, clicks through the start panel and waits for the main scene,
 * then runs a short script timed in frames from that moment. The per-frame callback opens the
 * exchange panel with one ticket added, records what it shows, takes a picture and presses yes,
 * and later records how it ended. The callback only gathers values into locals of the test. The
 * checks run after the engine has returned, on those values and on the saved picture.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

namespace {

using game_window::InMainScene;
using game_window::World;

namespace fs = std::filesystem;

// The ad-ticket offer over the main scene, in English: a picture of it, then its yes button spends a
// ticket and grants once the panel has closed.
TEST(GameExchangePanel, TheTicketOfferShowsTheCountAndYesGrantsOnce) {
    if (!game_window::HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const fs::path shot = fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / "window-exchange-panel.png";
    // A picture left by an earlier run would satisfy the load at the end even if this run saved
    // nothing.
    fs::remove(shot);
    const fs::path data = enginetest::MakeTempDir("window_exchange_data");
    // The language is static state that outlives the engine run, so it is kept here and put back
    // for the tests that follow in the same process.
    const Game::LanguageMgr::LanguageType before = Game::LanguageMgr::NowType();

    engine::AppConfig config;
    config.frames = 3000;  // a bound: the test quits once the offer is answered
    config.dataDir = data;
    bool started = false;
    // Stays -1 until the main scene is up, which is how the check after the run tells a game that
    // never got there from a failed panel.
    int64_t phaseStart = -1;
    int ticketsShown = -1, ticketsAfter = -1;
    std::string countText;
    // A list rather than a flag, so a second call of the callback would show up as an extra entry.
    std::vector<bool> answers;
    bool openWhenShot = false, closedAfter = false;
    int code = engine::RunApp(
        config, [](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            const int64_t f = e.FrameCount();
            if (!started) {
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
            Game::UserModel* user = ctx.Get<Game::UserModel>();
            auto* panel = ui->GetPanel<Game::ExChangePanel>();
            const int64_t t = f - phaseStart;
            // The three moments are exact frame offsets: open at 30, look and press yes at 100,
            // look again at 160. The gaps leave 70 frames for the panel to open and 60 for it to
            // close and answer.
            if (t == 30) {
                Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::EN);
                user->ChangeAdTicket(1);
                auto param = std::make_shared<Game::ExChangePanelParam>(
                    Game::AdKey::reborn, [&answers](bool granted) { answers.push_back(granted); });
                param->SetContext(&ctx);
                ui->OpenPanel<Game::ExChangePanel>(param);
            } else if (t == 100) {
                openWhenShot = panel && ui->IsOpen(panel);
                // Read before yes is pressed, as both the label and the later count are compared
                // with it.
                ticketsShown = user->AdTicket();
                if (panel && panel->View() && panel->View()->Count())
                    countText = panel->View()->Count()->text;
                // Drawn here so that the picture holds the panel as it stands before the press
                // below.
                e.Render();
                e.GetRenderer().SaveScreenshot(shot);
                if (panel && panel->View() && panel->View()->YesBtn())
                    panel->View()->YesBtn()->Press();
            } else if (t == 160) {
                closedAfter = !ui->IsOpen(panel);
                ticketsAfter = user->AdTicket();
                e.Quit();
            }
        });
    // Restored and cleaned up ahead of the assertions, because a failing ASSERT returns from the
    // test at once.
    Game::LanguageMgr::ChangeType(before);
    std::error_code ec;
    fs::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    ASSERT_GE(phaseStart, 0) << "the main scene was never reached";
    EXPECT_TRUE(openWhenShot);
    EXPECT_EQ(countText, "You have: " + std::to_string(ticketsShown));
    EXPECT_TRUE(closedAfter);
    // With 1 ticket shown, the label has to read "You have: 1" and the count has to be 0 after
    // yes.
    EXPECT_EQ(ticketsAfter, ticketsShown - 1);
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, config.width);
    EXPECT_EQ(png->h, config.height);
    // The dimmed main scene under the framed offer with its art, texts and buttons.
    EXPECT_GT(game_window::Colours(png.get()), 20u);
}

}  // namespace
