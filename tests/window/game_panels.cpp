/*
 * Boots the game through engine::RunApp and steers it from the per-frame callback: it clicks the
 * start button, waits for GamePlayState, then opens, pictures and closes the sample panel once per
 * language. The callback is a small state machine kept in captured locals, where started and
 * reachedMain gate the early phases and next with phaseStart select the shot and its local clock.
 * It only records titles and failures. The checks run after RunApp has returned, on the recorded
 * strings and on the pictures read back from disk.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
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
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "ui/framework/TestLanguagePanel.h"
#include "ui/framework/UIManager.h"
#include "world/GameWorld.h"

namespace {

using game_window::StateName;
using game_window::World;

namespace fs = std::filesystem;
using Lang = Game::LanguageMgr::LanguageType;

using game_window::Colours;
using game_window::HaveDisplay;

struct Shot {
    Lang lang;
    const char* tag;
    // Stays empty until the callback reaches this shot, so a shot that was never taken cannot
    // match its expected text.
    std::string title;     // the title text when the screenshot was taken
    std::string expected;  // the title's text in that language
};

TEST(GamePanels, TheSamplePanelOverTheMainSceneInEachLanguage) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    fs::path out(EMBERWAKE_WINDOW_OUTPUT_DIR);
    // The title's row 10021 of data/Jsons/LanguagesTable.json in each language.
    std::vector<Shot> shots = {
        {Lang::CN, "cn", "", "语言"}, {Lang::TC, "tc", "", "語言"}, {Lang::EN, "en", "", "Language"}};
    // Pictures from an earlier run go first. Otherwise a run that saved nothing could still load
    // an old file and pass the picture checks.
    for (const Shot& s : shots)
        fs::remove(out / ("window-panel-" + std::string(s.tag) + ".png"));
    fs::path data = enginetest::MakeTempDir("window_panels_data");

    engine::AppConfig config;
    config.frames = 4000;  // a bound: the test quits as soon as the last picture is taken
    config.dataDir = data;
    // next is the shot being worked on, and phaseStart is the frame its clock counts from. The
    // clock restarts after each shot.
    size_t next = 0;
    int64_t phaseStart = -1;
    bool started = false, reachedMain = false;
    std::string failure;
    int code = engine::RunApp(
        config, [](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            int64_t f = e.FrameCount();
            // The search is repeated each frame from frame 10 until the start panel and its
            // behaviour exist, so a slow start only delays the click.
            if (!started && f >= 10) {
                engine::SceneObject* o = engine::SceneObject::Find("Canvas/StartPanel");
                auto* start = o ? o->GetComponent<Game::StartPanelBehaviour>() : nullptr;
                if (start) {
                    start->OnStartBtnClick();
                    started = true;
                }
                return;
            }
            if (!reachedMain) {
                if (StateName() == "GamePlayState") {
                    reachedMain = true;
                    phaseStart = f;
                }
                return;
            }
            Game::UIManager* ui = World()->Context().Get<Game::UIManager>();
            int64_t t = f - phaseStart;
            // Keeps shots[next] in range if the callback is still called after the last shot.
            if (next >= shots.size())
                return;
            Shot& shot = shots[next];
            // One shot takes 130 frames: open at 30, picture at 100, next shot at 130. With the
            // main scene reached at frame P, the second shot opens at P + 160 and is pictured at P
            // + 230, and the quit comes at P + 390. The steps test for equality, so the callback
            // has to see each of these frame numbers.
            if (t == 30) {
                // The language changes before the panel opens, so the panel is opened with the new
                // language already current.
                Game::LanguageMgr::ChangeType(shot.lang);
                auto param = std::make_shared<Game::TestLanguagePanelParam>();
                param->SetContext(&World()->Context());
                ui->OpenPanel<Game::TestLanguagePanel>(param);
            } else if (t == 100) {
                auto* panel = ui->GetPanel<Game::TestLanguagePanel>();
                engine::SceneObject* title = panel && panel->View()
                                                 ? panel->View()->GetObject().FindChild("Frame/Ribbon/Title")
                                                 : nullptr;
                auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
                // A missing title gives a marker text rather than a null access, and the later
                // comparison then prints it.
                shot.title = text ? text->text : "<no title>";
                // Only noted here and checked after the loop, so the run goes on to the remaining
                // languages.
                if (!panel || !ui->IsOpen(panel))
                    failure = std::string("the panel is not open for ") + shot.tag;
                // Draws the current state before saving, so the picture belongs to the title just
                // read.
                e.Render();
                e.GetRenderer().SaveScreenshot(out / ("window-panel-" + std::string(shot.tag) + ".png"));
                // Closed 60 frames before the next shot opens it again, so each language gets its
                // own opening.
                ui->ClosePanel<Game::TestLanguagePanel>();
            } else if (t == 130) {
                ++next;
                phaseStart = f;
                if (next == shots.size())
                    e.Quit();
            }
        });
    // With an error code, a directory that cannot be removed does not throw and end the test
    // before its checks.
    std::error_code ec;
    fs::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(reachedMain) << "the main scene was never reached";
    EXPECT_EQ(failure, "");
    // Fails when the frame bound ran out before the last shot was finished.
    ASSERT_EQ(next, shots.size());

    std::set<std::string> titles;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.tag);
        EXPECT_EQ(s.title, s.expected);
        EXPECT_FALSE(s.title.empty());
        titles.insert(s.title);
        fs::path file = out / ("window-panel-" + std::string(s.tag) + ".png");
        engine::SurfacePtr png(IMG_Load(file.string().c_str()));
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, config.width);
        EXPECT_EQ(png->h, config.height);
        // The main scene under a dimmed, framed panel with a ribbon, buttons and text.
        EXPECT_GT(Colours(png.get()), 20u);
    }
    // A set drops duplicates, so two languages showing the same title would leave fewer than
    // three.
    EXPECT_EQ(titles.size(), shots.size());  // one title per language
}

}  // namespace
