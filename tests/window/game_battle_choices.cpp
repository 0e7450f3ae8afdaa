#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "PreBattleOffer.h"
#include "app/AppBattle.h"
#include "app/Game.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "progression/LanguageMgr.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/battle/LevelUpPanel.h"
#include "ui/battle/OfferOverride.h"
#include "ui/battle/TreasureBoxPanel.h"
#include "ui/framework/UIManager.h"
#include "world/GameWorld.h"
#include "world/injection/Context.h"

// The level-up and treasure screens over a stage 101 battle in a real window, in each display language
// and at three screen shapes: the level-up with three offers, the chest half-way through its opening,
// and the opened chest with its upgrades and coins. Kept as battle_<screen>_<lang>[_<shape>].png.
namespace {

using game_window::HaveDisplay;
using Lang = Game::LanguageMgr::LanguageType;

enum class Screen { LevelUp, BoxOpening, BoxResult };

struct Case {
    const char* name;
    Screen screen;
    Lang lang;
    int width = 1280;
    int height = 720;
};

// Frames from the HUD's arrival: the screen is asked for, then the shot is taken this much later.
constexpr int kAskAt = 20;
int ShotAfter(Screen s) {
    switch (s) {
        case Screen::LevelUp:
            return 60;  // opened and the strip slid in
        case Screen::BoxOpening:
            return 50;  // the chest is shaking
        case Screen::BoxResult:
            break;
    }
    return 140;  // opened, the clip over, the result shown
}

class GameBattleChoices : public ::testing::TestWithParam<Case> {
  protected:
    void TearDown() override {
        Game::LanguageMgr::ForceLanguage(std::nullopt);
        Game::GameEntry::SeedOverride.reset();
    }
};

TEST_P(GameBattleChoices, TheScreenIsDrawnOverTheBattle) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const Case c = GetParam();
    const int hudFrames = kAskAt + ShotAfter(c.screen);
    engine::AppConfig config = game_window::WindowConfig(std::string("battle_") + c.name, 10000);
    config.width = c.width;
    config.height = c.height;
    const std::filesystem::path shot = config.screenshot;
    std::filesystem::remove(shot);

    // The hero's own offers, in the display language; only the chest's size is fixed, so that it
    // shows every unfinished skill the hero holds (the wand, Might and the magnet).
    Game::OfferOverride offers;
    offers.luckCount = [] { return 3; };

    Game::GameEntry::SeedOverride = 5;
    Game::LanguageMgr::ForceLanguage(c.lang);
    Game::App::BattleLauncher launcher(101, 2002, {{30002, 3}, {40001, 2}, {40011, 1}});
    int frames = 0;
    bool asked = false;
    bool shown = false;
    // Installed once in the battle's world, which is gone with the run, before `offers` is.
    Injection::Context* installed = nullptr;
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
            if (!installed) {
                installed = &world->Context();
                installed->Install(&offers);
                installed->ApplyInstall();
            }
            if (game_window::PreBattleOfferPending(ui))
                return;
            ++frames;
            if (frames == kAskAt) {
                asked = true;
                if (c.screen == Screen::LevelUp)
                    stage->CurPlayerModel()->Change(0, 0, 0.f, 0, 0, 1);
                else
                    Game::EventManager::MonsterDropEvent.BroadCastEvent(
                        Game::GlobalEnum::DropType::TreasureBox, 1, "", 0);
            }
            if (frames == hudFrames - 1) {
                auto* levelUp = ui->GetPanel<Game::LevelUpPanel>();
                auto* box = ui->GetPanel<Game::TreasureBoxPanel>();
                switch (c.screen) {
                    case Screen::LevelUp:
                        shown = levelUp && levelUp->Choosing() && levelUp->LuckInfos().size() == 3;
                        break;
                    case Screen::BoxOpening:
                        shown = box && ui->IsOpen(box) && !box->ShowsResult();
                        break;
                    case Screen::BoxResult:
                        shown = box && box->ShowsResult() && box->ItemInfos().size() == 3;
                        break;
                }
            }
            if (frames >= hudFrames)
                e.Quit();
        });
    ASSERT_EQ(code, 0);
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_TRUE(asked) << "the HUD never opened";
    EXPECT_TRUE(shown) << "the screen was not up when the picture was taken";

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, c.width);
    EXPECT_GT(game_window::Colours(png.get()), 200u);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameBattleChoices,
                         ::testing::Values(Case{"levelup_en", Screen::LevelUp, Lang::EN},
                                           Case{"levelup_cn", Screen::LevelUp, Lang::CN},
                                           Case{"levelup_tc", Screen::LevelUp, Lang::TC},
                                           Case{"levelup_en_21x9", Screen::LevelUp, Lang::EN, 1680, 720},
                                           Case{"levelup_en_4x3", Screen::LevelUp, Lang::EN, 960, 720},
                                           Case{"box_opening_en", Screen::BoxOpening, Lang::EN},
                                           Case{"box_result_en", Screen::BoxResult, Lang::EN},
                                           Case{"box_result_cn", Screen::BoxResult, Lang::CN},
                                           Case{"box_result_tc", Screen::BoxResult, Lang::TC},
                                           Case{"box_result_en_21x9", Screen::BoxResult, Lang::EN, 1680, 720},
                                           Case{"box_result_en_4x3", Screen::BoxResult, Lang::EN, 960, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
