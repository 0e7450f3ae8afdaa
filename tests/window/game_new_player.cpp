/*
 * Plays a whole first session through the engine's input queue, as a list of small step functions
 * built before the engine starts. Each frame runs the current step; a step that returns false is
 * tried again in the next frame, and one that returns true gives way to the next. A session object
 * turns a control into a pointer press at its place on the screen, holds that press for one frame
 * and keeps the list of pictures. Milestones noted along the way show afterwards how far the
 * script came.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameInWindow.h"
#include "GameWindow.h"
#include "app/Game.h"
#include "app/behaviours/StartPanelBehaviour.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GameOverPanelView.h"
#include "ui/battle/PreGamePanel.h"
#include "ui/battle/PreGamePanelView.h"
#include "ui/framework/UIManager.h"
#include "ui/home/MainPagePanel.h"
#include "ui/home/MainPagePanelView.h"
#include "ui/home/SettingPanel.h"
#include "ui/home/SettingPanelView.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/MyToggleGroup.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

// A new player's first session in a window, every press a pointer press at the control's place: the
// start screen, the home screen and each of its tabs, the settings in each language, a stage started
// and walked with the keys, a defeat, and home again. Each screen is pictured on the way.
namespace {

using game_window::Ui;
using game_window::World;

namespace fs = std::filesystem;

// The panel of that class once it is open and has finished opening.
template <class T>
T* Ready() {
    Game::UIManager* ui = Ui();
    T* p = ui ? ui->GetPanel<T>() : nullptr;
    // A closing panel counts as not ready as well, so no step presses a control on a screen that
    // is going away.
    return p && ui->IsOpen(p) && !p->Opening() && !p->Closing() ? p : nullptr;
}

// Remembers one pointer press between frames and collects the pictures taken. It keeps a reference
// to the engine, so its methods belong inside the run; afterwards the test reads only the list of
// pictures.
class Session {
  public:
    explicit Session(engine::Engine& e) : e_(e) {}

    // Presses at the middle of the object's rect; released on the next frame.
    bool Press(const engine::SceneObject* o) {
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        // A missing or hidden control is not an error but a false, which a step passes on so that
        // the press is tried again in the next frame.
        if (!rect || !o->ActiveInHierarchy())
            return false;
        const engine::Vec2 c = rect->ScreenCenter();
        e_.GetInput().PushPointer(0, c.x, c.y, engine::PointerPhase::Down);
        // Kept so that the release lands on the same point, even if the control has moved by then.
        at_ = c;
        down_ = true;
        return true;
    }
    bool Press(const Game::UIButton* b) { return b && Press(&b->GetObject()); }
    // Releases a press of the frame before; true while one was held.
    bool Release() {
        if (!down_)
            return false;
        e_.GetInput().PushPointer(0, at_.x, at_.y, engine::PointerPhase::Up);
        down_ = false;
        return true;
    }
    void Shot(const std::string& name) {
        const fs::path file = fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / ("window-new-player-" + name + ".png");
        e_.Render();
        e_.GetRenderer().SaveScreenshot(file);
        // Only files written in this run are listed, so the final check has no leftover pictures
        // to mistake for new ones.
        shots.push_back(file);
    }

    std::vector<fs::path> shots;

  private:
    engine::Engine& e_;
    engine::Vec2 at_{};
    bool down_ = false;
};

TEST(GameNewPlayer, StartHomeTabsSettingsABattleLostAndHomeAgain) {
    if (!game_window::HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const fs::path data = enginetest::MakeTempDir("window_new_player_data");
    const Game::LanguageMgr::LanguageType before = Game::LanguageMgr::NowType();
    // A fixed seed for the session, held in static state and therefore cleared again after the
    // run.
    Game::GameEntry::SeedOverride = 5;

    engine::AppConfig config;
    config.frames = 6000;  // a bound: the script quits once it is through
    config.dataDir = data;
    config.scriptedAdverts = true;
    std::unique_ptr<Session> s;
    // The steps capture locals of the test by reference, and those outlive the run. Loop counters
    // and text arguments are captured by value, because they are gone by the time a step is
    // called.
    std::vector<std::function<bool(engine::Engine&)>> steps;
    size_t step = 0;
    // Shared by all waiting steps, which works because only one step is current and the runner
    // sets this to 0 whenever a step is done.
    int waited = 0;
    std::vector<std::string> reached;
    int coinsBefore = -1, coinsAfter = -1;
    bool homeAgain = false;

    // Makes a step that is done on its last counted frame: wait(40) returns false 39 times and
    // true on the 40th call.
    auto wait = [&](int frames) { return [&, frames](engine::Engine&) { return ++waited >= frames; }; };
    auto note = [&](std::string what) {
        return [&, what](engine::Engine&) {
            reached.push_back(what);
            return true;
        };
    };
    // The session does not exist yet when the steps are built. It is reached through the reference
    // to the pointer, which the first frame fills.
    auto shot = [&](std::string name) {
        return [&, name](engine::Engine&) {
            s->Shot(name);
            return true;
        };
    };
    // The start screen's button.
    steps.push_back(wait(40));
    steps.push_back(shot("1-start"));
    // Done only when the start panel was found and its button took the press, so it also waits for
    // the panel to load.
    steps.push_back([&](engine::Engine&) {
        auto* o = engine::SceneObject::Find("Canvas/StartPanel");
        auto* start = o ? o->GetComponent<Game::StartPanelBehaviour>() : nullptr;
        return start && s->Press(start->StartButton());
    });
    // A press only asks for the next screen. Waiting for the panel to be ready is a step of its
    // own, here and after each later change of screen.
    steps.push_back([&](engine::Engine&) { return Ready<Game::MainPagePanel>() != nullptr; });
    steps.push_back(note("home"));
    steps.push_back(wait(30));
    steps.push_back([&](engine::Engine&) {
        coinsBefore = World()->Context().Get<Game::UserModel>()->ReleaseCoin();
        return true;
    });
    steps.push_back(shot("2-home"));
    // Each tab by its toggle, then home again.
    const char* tabNames[] = {"shop", "hero", "main", "talent", "hangup"};
    for (size_t i = 0; i < std::size(tabNames); ++i) {
        // An index beyond the toggles returns false, so a missing tab stops the script at this
        // step instead of reading past the end.
        steps.push_back([&, i](engine::Engine&) {
            auto& toggles = Ready<Game::MainPagePanel>()->View()->Tabs()->MyToggles();
            return i < toggles.size() && s->Press(&toggles[i].Get()->GetObject());
        });
        steps.push_back(wait(45));
        steps.push_back(shot(std::string("3-tab-") + tabNames[i]));
    }
    steps.push_back([&](engine::Engine&) {
        auto& toggles = Ready<Game::MainPagePanel>()->View()->Tabs()->MyToggles();
        return toggles.size() > 2 && s->Press(&toggles[2].Get()->GetObject());
    });
    steps.push_back(wait(45));
    // The settings, each language in turn, English last.
    steps.push_back(
        [&](engine::Engine&) { return s->Press(Ready<Game::MainPagePanel>()->View()->SettingBtn()); });
    steps.push_back([&](engine::Engine&) { return Ready<Game::SettingPanel>() != nullptr; });
    steps.push_back(note("settings"));
    // Again in the order of the entries on screen. The last one pressed stays in force, which
    // makes the remaining pictures English.
    const char* langs[] = {"cn", "tc", "en"};
    for (size_t i = 0; i < std::size(langs); ++i) {
        steps.push_back([&, i](engine::Engine&) {
            auto& entries = Ready<Game::SettingPanel>()->View()->Languages();
            return i < entries.size() && s->Press(entries[i].button);
        });
        steps.push_back(wait(20));
        steps.push_back(shot(std::string("4-settings-") + langs[i]));
    }
    steps.push_back(
        [&](engine::Engine&) { return s->Press(Ready<Game::SettingPanel>()->View()->ExitBtn()); });
    steps.push_back([&](engine::Engine&) { return Ready<Game::MainPagePanel>() != nullptr; });
    steps.push_back(wait(20));
    steps.push_back(shot("5-home-en"));
    // The first stage: pay, turn the bonus down, walk with the keys.
    steps.push_back(
        [&](engine::Engine&) { return s->Press(Ready<Game::MainPagePanel>()->View()->StartBtn()); });
    // The offer appears some time after start is pressed; until it is ready this returns false and
    // is repeated.
    steps.push_back([&](engine::Engine&) {
        auto* offer = Ready<Game::PreGamePanel>();
        return offer && s->Press(offer->View()->CloseBtn());
    });
    steps.push_back(note("battle"));
    steps.push_back([&](engine::Engine& e) {
        // The key counts as held until it is pushed again with false, so the hero walks through
        // the 90 frames of waiting that follow.
        e.GetInput().PushKey(SDL_SCANCODE_D, true);
        return true;
    });
    steps.push_back(wait(90));
    steps.push_back([&](engine::Engine& e) {
        e.GetInput().PushKey(SDL_SCANCODE_D, false);
        // The other key goes down in the same frame in which the first is let go, so the walk
        // turns without a pause.
        e.GetInput().PushKey(SDL_SCANCODE_W, true);
        return true;
    });
    steps.push_back(wait(90));
    steps.push_back([&](engine::Engine& e) {
        e.GetInput().PushKey(SDL_SCANCODE_W, false);
        return true;
    });
    steps.push_back(shot("6-battle"));
    // Defeat: the hero falls; the revive is turned down by going home.
    steps.push_back([&](engine::Engine&) {
        auto* stage = World()->Context().TryGet<Game::PlayStage>();
        Game::PlayerModel* hero = stage ? stage->CurPlayerModel() : nullptr;
        // Repeats until the stage has a player, then takes its hit points to 0 and leaves the
        // defeat to the game's own logic.
        if (!hero)
            return false;
        hero->SetHp(0);
        return true;
    });
    steps.push_back([&](engine::Engine&) { return Ready<Game::GameOverPanel>() != nullptr; });
    steps.push_back(wait(60));
    steps.push_back(note("defeat"));
    steps.push_back(shot("7-defeat"));
    steps.push_back([&](engine::Engine&) {
        auto* over = Ready<Game::GameOverPanel>();
        return over && s->Press(over->View()->FailBackToMainBtn());
    });
    steps.push_back([&](engine::Engine&) {
        // Stored outside the step as well, so that the result can be checked after the run.
        homeAgain = Ready<Game::MainPagePanel>() != nullptr;
        return homeAgain;
    });
    steps.push_back(note("home again"));
    steps.push_back(wait(30));
    steps.push_back([&](engine::Engine&) {
        coinsAfter = World()->Context().Get<Game::UserModel>()->ReleaseCoin();
        return true;
    });
    steps.push_back(shot("8-home-again"));

    const int code = engine::RunApp(
        config, [](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            // Made in the first frame because the engine to refer to is only handed over inside
            // the run.
            if (!s)
                s = std::make_unique<Session>(e);
            // A press takes two frames: down in frame n, up in frame n + 1, and the next step in n
            // + 2. Returning here keeps that step from acting before the control has seen the
            // release, and a wait after a press starts counting only then.
            if (s->Release())
                return;
            if (step >= steps.size()) {
                e.Quit();
                return;
            }
            // Moving on and clearing the wait counter go together; a counter left over would
            // shorten the next wait.
            if (steps[step](e)) {
                ++step;
                waited = 0;
            }
        });
    Game::LanguageMgr::ChangeType(before);
    // Cleared along with the language before the assertions, so later tests do not inherit the
    // seed.
    Game::GameEntry::SeedOverride.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    // When a step never finishes, the frame bound ends the run and the message gives its index and
    // the last milestone reached.
    EXPECT_EQ(step, steps.size()) << "stopped at step " << step << " after reaching "
                                  << (reached.empty() ? "nothing" : reached.back());
    EXPECT_EQ(reached, (std::vector<std::string>{"home", "settings", "battle", "defeat", "home again"}));
    EXPECT_TRUE(homeAgain);
    EXPECT_GE(coinsAfter, coinsBefore) << "a defeat still pays the stage's consolation coins";
    for (const fs::path& shot : s->shots) {
        engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
        ASSERT_NE(png, nullptr) << shot << ": " << IMG_GetError();
        // A blank or nearly plain screen has few colours, so the threshold tells a drawn screen
        // from an empty one without comparing exact pixels.
        EXPECT_GT(game_window::Colours(png.get()), 20u) << shot;
    }
}

}  // namespace
