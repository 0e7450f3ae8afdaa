/*
 * Brings up one of four screens around a battle, waits for it to settle and checks the picture
 * taken as the run quits. The frame callback waits for the HUD, then takes one of two paths: the
 * pre-battle offer is simply awaited, while the other screens are triggered after the offer has
 * gone. Both paths count frames up to a common last frame, look at the panel one frame before it
 * and then quit. The results leave the callback through two flags, one for having reached the
 * trigger and one for the panel being up.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "GameWindow.h"
#include "PreBattleOffer.h"
#include "app/AppBattle.h"
#include "app/Game.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "progression/LanguageMgr.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GamePausePanel.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/battle/PreGamePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

// The screens that frame a stage 101 battle in a real window: the pre-battle offer, the pause screen,
// and the result of a won and of a lost battle. Kept as battle_<screen>_<lang>.png.
namespace {

using game_window::HaveDisplay;
using Lang = Game::LanguageMgr::LanguageType;

enum class Screen { PreBattle, Pause, Victory, Defeat };

struct Case {
    const char* name;
    Screen screen;
    Lang lang;
};

// Battle frames from the HUD's arrival (the offer turned down) until the screen is asked for, and from
// then until the picture; a victory first waits for the stage's two seconds.
constexpr int kAskAt = 20;
// Added to kAskAt this gives the last frame: 20 + 170 = 190 for a victory, 20 + 50 = 70 for the
// rest.
int ShotAfter(Screen s) {
    return s == Screen::Victory ? 170 : 50;
}

class GameBattleEnd : public ::testing::TestWithParam<Case> {
  protected:
    // The overrides are static and outlive the test body, so they are cleared here even when an
    // assertion has ended it early.
    void TearDown() override {
        Game::LanguageMgr::ForceLanguage(std::nullopt);
        Game::GameEntry::SeedOverride.reset();
    }
};

// True only for a panel that exists, is open and is in neither its opening nor its closing phase,
// so a half-animated screen does not count.
template <class T>
bool Up(Game::UIManager& ui) {
    T* p = ui.GetPanel<T>();
    return p && ui.IsOpen(p) && !p->Opening() && !p->Closing();
}

TEST_P(GameBattleEnd, TheScreenIsDrawnOverTheBattle) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const Case c = GetParam();
    // The callback ends the run with Quit; 10000 frames is only the ceiling for a screen that
    // never comes, and `asked` then stays false.
    engine::AppConfig config = game_window::WindowConfig(std::string("battle_") + c.name, 10000);
    const std::filesystem::path shot = config.screenshot;
    std::filesystem::remove(shot);

    Game::GameEntry::SeedOverride = 5;
    Game::LanguageMgr::ForceLanguage(c.lang);
    Game::App::BattleLauncher launcher(101, 2002, {{30002, 3}, {40001, 2}});
    int frames = 0;
    bool asked = false;
    bool shown = false;
    const int last = kAskAt + ShotAfter(c.screen);
    const int code = engine::RunApp(
        config, [&](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            launcher.OnFrame(e);
            Game::GameWorld* world = Game::GameEntry::Instance().GetGameWorld();
            auto* ui = world ? world->Context().TryGet<Game::UIManager>() : nullptr;
            auto* hud = ui ? ui->GetPanel<Game::GamePlayingPanel>() : nullptr;
            auto* stage = world ? world->Context().TryGet<Game::PlayStage>() : nullptr;
            if (!hud || !ui->IsOpen(hud) || !stage || !stage->CurPlayerModel())
                return;
            stage->CurPlayerModel()->HurtState(false);
            // This has to come before the pending check below, which holds the callback back while
            // the offer is on screen. Frames are counted here from the first moment the offer is
            // settled, not from the HUD's arrival.
            if (c.screen == Screen::PreBattle) {
                // The offer itself is the picture: wait for it, then let it settle.
                if (!Up<Game::PreGamePanel>(*ui))
                    return;
                asked = true;
                if (++frames == last - 1)
                    shown = Up<Game::PreGamePanel>(*ui);
                if (frames >= last)
                    e.Quit();
                return;
            }
            if (game_window::PreBattleOfferPending(ui))
                return;
            ++frames;
            // The counter grows by one per counted frame, so the equality triggers the screen
            // exactly once.
            if (frames == kAskAt) {
                asked = true;
                switch (c.screen) {
                    case Screen::Pause:
                        // Pressing the HUD's own button takes the player's route to the pause
                        // screen, so the button's wiring is tested too.
                        hud->View()->PauseBtn()->Press();
                        break;
                    case Screen::Victory:
                        Game::EventManager::GameOverEvent.BroadCastEvent(true);
                        break;
                    // Only Defeat gets here, as PreBattle has already returned above.
                    default:
                        stage->CurPlayerModel()->Change(0, 0, 0.f, 0, 0, 0, 0, 140);
                        Game::EventManager::GameOverEvent.BroadCastEvent(false);
                        break;
                }
            }
            // Victory and defeat share one panel type, so this check tells that a result is up but
            // not which one. It runs one frame before Quit, while the panels still exist.
            if (frames == last - 1)
                shown =
                    c.screen == Screen::Pause ? Up<Game::GamePausePanel>(*ui) : Up<Game::GameOverPanel>(*ui);
            if (frames >= last)
                e.Quit();
        });
    ASSERT_EQ(code, 0);
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    // Checked before `shown`, so that a battle which never got going is reported as that and not
    // as a missing panel.
    ASSERT_TRUE(asked) << "the battle never reached the screen";
    EXPECT_TRUE(shown) << "the screen was not up when the picture was taken";

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_GT(game_window::Colours(png.get()), 200u);
}

// A victory and a defeat are each repeated in one more language; the names must be unique, as they
// also name the pictures.
INSTANTIATE_TEST_SUITE_P(Screens, GameBattleEnd,
                         ::testing::Values(Case{"prebattle_en", Screen::PreBattle, Lang::EN},
                                           Case{"pause_en", Screen::Pause, Lang::EN},
                                           Case{"victory_en", Screen::Victory, Lang::EN},
                                           Case{"defeat_en", Screen::Defeat, Lang::EN},
                                           Case{"victory_cn", Screen::Victory, Lang::CN},
                                           Case{"defeat_tc", Screen::Defeat, Lang::TC}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
