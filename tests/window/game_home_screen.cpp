/*
 * Pages through the five tabs of the home screen in the running game and saves a picture of each.
 * After the start panel is clicked, the per-frame callback waits for the home panel, switches to
 * English and then works in a cycle of frames: show a tab, let it draw, record and picture it. One
 * counter picks the tab, its name and its file, and the run ends when it has passed the last tab.
 * The recorded pages and the pictures are checked afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameInWindow.h"
#include "GameWindow.h"
#include "app/Game.h"
#include "app/behaviours/StartPanelBehaviour.h"
#include "core/GameEntry.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "progression/LanguageMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/home/MainPagePanel.h"
#include "ui/home/MainPagePanelView.h"
#include "world/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using Game::MainPageToggle;

// Null until the UI manager exists and the panel is open and done with opening. The callback does
// nothing in such frames, so the cycle starts only on a page that can be used.
Game::MainPagePanel* HomePage() {
    Game::UIManager* ui = game_window::Ui();
    auto* page = ui ? ui->GetPanel<Game::MainPagePanel>() : nullptr;
    return page && ui->IsOpen(page) && !page->Opening() ? page : nullptr;
}

// The game in a window from its start screen to the home screen, in English, with a picture of each tab.
TEST(GameHomeScreen, EveryTabOfTheHomeScreenIsDrawn) {
    if (!game_window::HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const MainPageToggle tabs[] = {MainPageToggle::Main, MainPageToggle::Shop, MainPageToggle::Hero,
                                   MainPageToggle::Talent, MainPageToggle::HungUp};
    // Runs parallel to the tabs above: the same index gives the tab and the name in its file, so
    // both lists must change together.
    const char* names[] = {"main", "shop", "hero", "talent", "hangup"};
    std::vector<fs::path> shots;
    for (const char* n : names) {
        shots.push_back(fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / (std::string("window-home-") + n + ".png"));
        fs::remove(shots.back());
    }
    const fs::path data = enginetest::MakeTempDir("window_home_data");
    const Game::LanguageMgr::LanguageType before = Game::LanguageMgr::NowType();

    engine::AppConfig config;
    config.frames = 3000;  // a bound: the test quits once every tab is pictured
    config.dataDir = data;
    bool started = false;
    // The first frame with a usable home page; the cycle below counts from it, and -1 afterwards
    // means that it never came.
    int64_t homeSince = -1;
    size_t shown = 0;
    std::vector<MainPageToggle> pagesSeen;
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
            Game::MainPagePanel* page = HomePage();
            if (!page)
                return;
            if (homeSince < 0) {
                homeSince = f;
                Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::EN);
            }
            // A tab every 40 frames: paged at once, pictured once it has drawn.
            const int64_t t = f - homeSince;
            // The first tab is shown at t = 0 and pictured at 20, the second at 40 and 60, the
            // fifth at 160 and 180. The counter is then 5 and the next frame quits. The bound on
            // the counter keeps the index inside the lists.
            if (t % 40 == 0 && shown < std::size(tabs)) {
                page->View()->ShowPage(tabs[shown], true);
            } else if (t % 40 == 20 && shown < std::size(tabs)) {
                // Asks the panel which page it is on when the picture is taken, 20 frames after
                // the request, so a page that did not stay put is caught.
                pagesSeen.push_back(page->CurPage());
                e.Render();
                e.GetRenderer().SaveScreenshot(shots[shown]);
                // Moves on only after a picture, which keeps each tab selected by the same index
                // in both halves of its cycle.
                ++shown;
            } else if (shown == std::size(tabs)) {
                e.Quit();
            }
        });
    // The language and the data directory are dealt with before the assertions, since a failing
    // one would skip whatever follows it.
    Game::LanguageMgr::ChangeType(before);
    std::error_code ec;
    fs::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    ASSERT_GE(homeSince, 0) << "the home screen was never reached";
    // Compares order as well as content, so a tab skipped or shown twice fails here even if its
    // picture looks fine.
    EXPECT_EQ(pagesSeen, std::vector<MainPageToggle>(std::begin(tabs), std::end(tabs)));
    std::vector<size_t> colours;
    for (const fs::path& shot : shots) {
        engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
        ASSERT_NE(png, nullptr) << shot << ": " << IMG_GetError();
        EXPECT_EQ(png->w, config.width);
        // The bar, the tabs and the page's own frame or stage slots.
        colours.push_back(game_window::Colours(png.get()));
        EXPECT_GT(colours.back(), 20u) << shot;
    }
}

}  // namespace
