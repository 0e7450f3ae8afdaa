/*
 * Opens the battle HUD at several window sizes and checks that its main plates are on screen
 * sideways and clear of one another. The frame callback waits for the HUD, feeds it large numbers
 * once, and then measures five named parts on every frame. Only the rectangles of the last
 * measured frame survive the run, and the geometry checks work on those copies. The screenshot is
 * then checked for its width and its variety of colours.
 */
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
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/framework/UIManager.h"
#include "world/GameWorld.h"

// A stage 101 battle in a real window with its HUD over it, at the three shapes of screen the game
// meets: 16:9, 21:9 and 4:3. The screenshots are kept as battle_hud_<w>x<h>.png.
namespace {

using game_window::HaveDisplay;

struct Shape {
    int w, h;
};

// There is no TearDown here, so the test body has to clear the seed override itself.
class GameBattleHud : public ::testing::TestWithParam<Shape> {};

TEST_P(GameBattleHud, TheHudSitsOverTheBattleWithoutOverlaps) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const Shape shape = GetParam();
    // The shape goes into the name, so 1280 by 720 gives battle_hud_1280x720 and the cases do not
    // overwrite each other's picture.
    const std::string name = "battle_hud_" + std::to_string(shape.w) + "x" + std::to_string(shape.h);
    engine::AppConfig config = game_window::WindowConfig(name, 300);
    config.width = shape.w;
    config.height = shape.h;
    const std::filesystem::path shot = config.screenshot;
    std::filesystem::remove(shot);

    Game::GameEntry::SeedOverride = 5;
    Game::App::BattleLauncher launcher(101, 2002, {{30002, 3}});
    bool opened = false;
    bool fed = false;
    std::vector<engine::Rect> parts;
    const int code = engine::RunApp(
        config, [&](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            launcher.OnFrame(e);
            Game::GameWorld* world = Game::GameEntry::Instance().GetGameWorld();
            auto* ui = world ? world->Context().TryGet<Game::UIManager>() : nullptr;
            auto* hud = ui ? ui->GetPanel<Game::GamePlayingPanel>() : nullptr;
            if (!hud || !ui->IsOpen(hud) || !hud->View() || game_window::PreBattleOfferPending(ui))
                return;
            // Set only past the early return, so it proves that the parts were measured at least
            // once.
            opened = true;
            // The flag keeps the numbers and the drop event to a single frame; the measuring below
            // goes on every frame.
            if (!fed) {
                fed = true;
                // Numbers of several digits, so the plates show what a long battle shows.
                auto* stage = world->Context().TryGet<Game::PlayStage>();
                if (stage && stage->CurPlayerModel()) {
                    stage->CurPlayerModel()->HurtState(false);
                    stage->CurPlayerModel()->Change(0, 0, 0.f, 0, 0, 0, 1234, 56789);
                }
                Game::EventManager::MonsterDropEvent.BroadCastEvent(Game::GlobalEnum::DropType::Exp, 3, "",
                                                                    0);
            }
            // Starting afresh each frame leaves the final layout in the list, after any opening
            // movement and with the large numbers in place. The rectangles are copied because the
            // HUD's objects do not outlive the run.
            parts.clear();
            engine::SceneObject& root = hud->View()->GetObject();
            for (const char* path : {"ExpBar/LevelBadge", "TopLeft/KillPlate", "TopLeft/CoinPlate",
                                     "TopCenter/TimerPlate", "TopRight/PauseBtn"}) {
                engine::SceneObject* o = root.FindChild(path);
                auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
                // A part that is not found still takes its slot, so the indexes in the failure
                // messages keep matching the path list: 0 is the level badge, 4 the pause button.
                // The width check below then catches the empty rectangle.
                parts.push_back(rt ? rt->ScreenRect() : engine::Rect{});
            }
        });
    // Done before the first assertion, since a failing ASSERT leaves the function and the seed
    // would stay set for later tests.
    Game::GameEntry::SeedOverride.reset();
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(opened) << "the HUD never opened";

    ASSERT_EQ(parts.size(), 5u);
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::Rect& a = parts[i];
        EXPECT_GT(a.w, 0.f) << i;
        EXPECT_GE(a.x, 0.f) << i;
        // Half a pixel of slack allows for rounding in the layout: at 1280 wide a right edge of
        // 1280.5 still passes.
        EXPECT_LE(a.x + a.w, static_cast<float>(shape.w) + 0.5f) << i;
        // Starting at i + 1 takes each pair once and never compares a part with itself: five parts
        // make ten pairs.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const engine::Rect& b = parts[j];
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Touching edges count as apart: a part from x = 10 with width 100 ends at 110, and a
            // neighbour starting at 110 passes.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << "parts " << i << " and " << j << " overlap";
        }
    }

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, shape.w);
    EXPECT_GT(game_window::Colours(png.get()), 200u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameBattleHud,
                         ::testing::Values(Shape{1280, 720}, Shape{2560, 1080}, Shape{960, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
