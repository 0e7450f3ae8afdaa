/*
 * Runs the real game in a window once per language and checks that the start and loading screens
 * show the expected title and loading line. One frame callback works through the stages: at frame
 * 60 it reads and saves the start screen and presses its button, then it waits for the loading
 * bar, saves that screen, and quits some frames after the loading panel has gone. Texts and flags
 * are gathered inside the callback; the checks on them and on the two pictures come after the loop
 * has ended.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "GameWindow.h"
#include "app/Game.h"
#include "app/behaviours/LoadingBehaviour.h"
#include "app/behaviours/StartPanelBehaviour.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"

namespace {

namespace fs = std::filesystem;
using Lang = Game::LanguageMgr::LanguageType;

using game_window::Colours;
using game_window::HaveDisplay;

struct ScreensCase {
    Lang lang;
    const char* tag;
    const char* title;    // row 13700 in that language
    const char* loading;  // row 13704: what loads while the bar rises
};

// GoogleTest finds this overload by argument-dependent lookup and prints the tag for a failing
// case; without it the parameter would appear as raw bytes.
void PrintTo(const ScreensCase& c, std::ostream* os) {
    *os << c.tag;
}

// A missing object and an object without a Text both give a marker that holds the path, so a
// comparison fails with the path in its message instead of crashing on null.
std::string TextOf(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<missing " + std::string(path) + ">";
}

class StartScreensWindow : public ::testing::TestWithParam<ScreensCase> {
  protected:
    // The forced language is not part of the fixture and would carry over into later tests;
    // TearDown lifts it even after a failed ASSERT.
    void TearDown() override { Game::LanguageMgr::ForceLanguage(std::nullopt); }
};

// The game as started with --lang: the start screen once its language is chosen, then the loading
// screen part way up its bar, each saved as window-start-<lang>.png and window-loading-<lang>.png.
TEST_P(StartScreensWindow, StartAndLoadingScreensReadInTheChosenLanguage) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const ScreensCase& c = GetParam();
    fs::path startShot =
        fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / ("window-start-" + std::string(c.tag) + ".png");
    fs::path loadingShot =
        fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / ("window-loading-" + std::string(c.tag) + ".png");
    // Pictures left by an earlier run could otherwise satisfy the checks at the end; removing a
    // file that does not exist is no error.
    fs::remove(startShot);
    fs::remove(loadingShot);
    engine::AppConfig config = game_window::WindowConfig("start_screens", 3000);
    config.screenshot.clear();
    Game::LanguageMgr::ForceLanguage(c.lang);

    std::string startTitle, loadingTitle, loadingLine;
    bool startTaken = false, loadingTaken = false;
    // Counts only frames on which the loading panel is gone, because the && chain stops before the
    // increment otherwise; the thirtieth such frame quits.
    int afterLoading = 0;
    int code = engine::RunApp(
        config, [](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            int64_t f = e.FrameCount();
            // Past the half second after which the start screen takes the device's language.
            if (!startTaken && f == 60) {
                // Traditional Chinese reads the LogoCN object too, with its own expected title.
                const char* logo =
                    c.lang == Lang::EN ? "Canvas/StartPanel/LogoEN" : "Canvas/StartPanel/LogoCN";
                startTitle = TextOf(logo);
                e.Render();
                e.GetRenderer().SaveScreenshot(startShot);
                startTaken = true;
                if (auto* o = engine::SceneObject::Find("Canvas/StartPanel"))
                    if (auto* start = o->GetComponent<Game::StartPanelBehaviour>())
                        start->OnStartBtnClick();
                return;
            }
            engine::SceneObject* panel = engine::SceneObject::Find("Canvas/LoadingPanel");
            auto* loading = panel ? panel->GetComponent<Game::LoadingBehaviour>() : nullptr;
            // The bar may step over 40, so any value from there on counts, and loadingTaken keeps
            // it to the first such frame.
            if (startTaken && !loadingTaken && loading && loading->Value() >= 40) {
                loadingTitle = TextOf("Canvas/LoadingPanel/Title");
                loadingLine = TextOf("Canvas/LoadingPanel/LoadingLine");
                e.Render();
                e.GetRenderer().SaveScreenshot(loadingShot);
                loadingTaken = true;
            }
            // Quit once the main scene has taken over, not in the middle of its load.
            if (loadingTaken && !panel && ++afterLoading >= 30)
                e.Quit();
        });
    std::error_code ec;
    fs::remove_all(config.dataDir, ec);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(startTaken);
    ASSERT_TRUE(loadingTaken) << "the loading screen never showed its bar";
    EXPECT_EQ(startTitle, c.title);
    EXPECT_EQ(loadingTitle, c.title);
    EXPECT_EQ(loadingLine, c.loading);
    for (const fs::path& file : {startShot, loadingShot}) {
        SCOPED_TRACE(file.filename().string());
        engine::SurfacePtr png(IMG_Load(file.string().c_str()));
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, config.width);
        EXPECT_EQ(png->h, config.height);
        // A drawn backdrop, a plate and texts: far more than the few colours of flat fills alone.
        EXPECT_GT(Colours(png.get()), 60u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StartScreensWindow,
    ::testing::Values(ScreensCase{Lang::CN, "cn", "余烬苏醒", "正在载入营地与余烬原野……"},
                      ScreensCase{Lang::TC, "tc", "餘燼甦醒", "正在載入營地與餘燼原野……"},
                      ScreensCase{Lang::EN, "en", "Emberwake", "Loading the camp and the ember fields…"}),
    [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
