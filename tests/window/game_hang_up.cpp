/*
 * Plays through the hang-up tab of the running game with a small state machine driven by the
 * per-frame callback. After the start panel and the home screen, a numbered step opens, confirms
 * or closes the hero choice, or starts the run, and moves on when its condition holds. Steps share
 * the frame at which the last one ended, so their waits are relative to each other and not to the
 * start of the test. Numbers and pictures are collected on the way and checked once the engine has
 * returned.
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
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HeroItem.h"
#include "ui/home/HungUpView.h"
#include "ui/home/MainPagePanel.h"
#include "ui/home/MainPagePanelView.h"
#include "ui/home/SelectAutoHeroPanel.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

namespace {

using game_window::Ui;
using game_window::World;

namespace fs = std::filesystem;

// Gives the panel only while it is open and neither opening nor closing, and null in every other
// case, including when there is no UI manager yet. Callers can therefore press its buttons on any
// non-null result without catching it in mid-transition.
template <class P>
P* Standing() {
    Game::UIManager* ui = Ui();
    P* p = ui ? ui->GetPanel<P>() : nullptr;
    return p && ui->IsOpen(p) && !p->Opening() && !p->Closing() ? p : nullptr;
}

// Looks only at whether the panel is open, not at its transitions. The steps that wait for the
// choice to be gone use this one, since a null from Standing could also mean that the panel is
// still moving.
bool ChoiceOpen() {
    Game::UIManager* ui = Ui();
    auto* p = ui ? ui->GetPanel<Game::SelectAutoHeroPanel>() : nullptr;
    return p && ui->IsOpen(p);
}

// The hang-up tab in a window, in English: empty, with the hero choice open, with two heroes chosen
// through it, the choice offering a hire once every owned hero is away, and running with its clock. Each
// picture is kept for a person to look at.
TEST(GameHangUp, TheTabIsDrawnEmptyChoosingWithTwoHeroesHiringAndRunning) {
    if (!game_window::HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    // The order must match the order of the shoot calls in the steps, because pictures are matched
    // to names only by how many were taken before.
    const char* names[] = {"empty", "choice", "two-heroes", "hire", "running"};
    std::vector<fs::path> shots;
    for (const char* n : names) {
        shots.push_back(fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / (std::string("window-hangup-") + n + ".png"));
        fs::remove(shots.back());
    }
    const fs::path data = enginetest::MakeTempDir("window_hangup_data");
    const Game::LanguageMgr::LanguageType before = Game::LanguageMgr::NowType();

    engine::AppConfig config;
    config.frames = 3000;  // a bound: the test quits once it has its pictures
    config.dataDir = data;
    bool started = false;
    int64_t homeSince = -1;
    size_t taken = 0;
    int chosen = 0;
    std::vector<int> rewards;
    std::string timeText;
    int state = -1;
    int hireOffered = 0;
    // Steps run once each, from the frame the previous one finished.
    int step = 0;
    int64_t stepSince = 0;
    // Saves under the next unused name. There are exactly as many calls in the steps as names, so
    // one more would index past the end of the list.
    auto shoot = [&](engine::Engine& e) {
        e.Render();
        e.GetRenderer().SaveScreenshot(shots[taken++]);
    };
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
            // Looked up again each frame, as neither the manager nor the panel exists in the early
            // frames.
            Game::MainPagePanel* page = Ui() ? Ui()->GetPanel<Game::MainPagePanel>() : nullptr;
            Game::HungUpView* tab = page ? page->HungUp().View() : nullptr;
            if (homeSince < 0) {
                if (!Standing<Game::MainPagePanel>() || !tab)
                    return;
                // Both start at the same frame, so t is 0 for step 0 and its wait of 30 frames
                // counts from the moment the tab is asked for.
                homeSince = stepSince = f;
                Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::EN);
                page->View()->ShowPage(Game::MainPageToggle::HungUp, true);
            }
            auto* roles = World()->Context().TryGet<Game::RoleChoicesMgr>();
            // Ends a step. t was worked out for this frame or is about to be, so the next step
            // first runs one frame later, with t at 1.
            auto next = [&] {
                ++step;
                stepSince = f;
            };
            const int64_t t = f - stepSince;
            auto* choice = Standing<Game::SelectAutoHeroPanel>();
            // Presses the first slot without a hero and stops there. With no hero chosen that is
            // the first slot, after one choice the next free one, so the same call serves each
            // round; with no free slot it does nothing.
            auto openChoice = [&] {
                for (const auto& slot : tab->AutoRoleItems())
                    if (slot.roleId == 0) {
                        slot.button->Press();
                        return;
                    }
            };
            switch (step) {
                case 0:  // the empty tab
                    if (t == 30) {
                        shoot(e);
                        openChoice();
                        next();
                    }
                    break;
                case 1:  // the choice, its second hero framed
                    // At least 20 frames and a standing panel: the panel may need longer than that
                    // to open, and the step then simply waits on.
                    if (choice && t >= 20) {
                        auto items = choice->View()->Items();
                        // Picking the second entry makes the selection differ from the first one
                        // in the list. With a single hero on offer the panel keeps its own
                        // selection.
                        if (items.size() > 1)
                            items[1]->Button()->Press();
                        next();
                    }
                    break;
                case 2:
                    if (t == 10 && choice) {
                        shoot(e);
                        choice->View()->ChooseBtn()->Press();
                        next();
                    }
                    break;
                case 3:  // the first chosen: the second one now
                    if (t >= 20 && !ChoiceOpen()) {
                        // The amount of the first reward with one hero away, or 0 when there is no
                        // reward yet. It is the base the second amount is compared with.
                        rewards.push_back(roles->GetAutoReward().empty() ? 0 : roles->GetAutoReward()[0].Num);
                        openChoice();
                        next();
                    }
                    break;
                case 4:
                    // No entry is pressed this time, so the hero confirmed is the one the panel
                    // has selected by itself on opening.
                    if (choice && t >= 20) {
                        choice->View()->ChooseBtn()->Press();
                        next();
                    }
                    break;
                case 5:  // two heroes and the grown reward
                    if (t == 40) {
                        // Counted from the manager's data and not from the tab's slots, so it
                        // shows that the choices reached the model.
                        chosen = static_cast<int>(roles->AutoRoleData().AutoRoleInfos.size());
                        rewards.push_back(roles->GetAutoReward().empty() ? 0 : roles->GetAutoReward()[0].Num);
                        shoot(e);
                        openChoice();
                        next();
                    }
                    break;
                case 6:  // every owned hero is away: one to hire
                    if (choice && t >= 20) {
                        // Read before the panel is closed; a non-zero id means that the panel
                        // offers a hero for hire.
                        hireOffered = choice->HireId();
                        shoot(e);
                        choice->View()->CloseBtn()->Press();
                        next();
                    }
                    break;
                case 7:
                    if (t >= 20 && !ChoiceOpen()) {
                        tab->StartBattleBtn->Press();
                        next();
                    }
                    break;
                case 8:  // running, a few seconds down
                    // The long wait lets the clock move visibly away from its starting value
                    // before it is read and pictured.
                    if (t == 150) {
                        state = roles->AutoRoleData().AutoState;
                        timeText = tab->autoTime->text;
                        shoot(e);
                        next();
                    }
                    break;
                // Reached in the frame after the last step, once the step number has run past the
                // cases.
                default:
                    e.Quit();
            }
        });
    Game::LanguageMgr::ChangeType(before);
    std::error_code ec;
    fs::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    ASSERT_GE(homeSince, 0) << "the home screen was never reached";
    // A step whose condition never comes true keeps the script waiting until the frame bound ends
    // the run. The last picture belongs to the last step, so any such stop leaves the count short
    // and the message names the step.
    ASSERT_EQ(taken, shots.size()) << "stopped at step " << step;
    EXPECT_EQ(chosen, 2);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_GT(rewards[1], rewards[0]) << "the reward grows with the second hero";
    EXPECT_NE(hireOffered, 0);
    EXPECT_EQ(state, Game::RoleChoicesMgr::AutoRunning);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It accepts 23:59:50 to 23:59:59, that is 1 to 10 seconds gone from a full day, which leaves
    // room for uneven frame times.
    EXPECT_EQ(timeText.rfind("23:59:5", 0), 0u) << timeText;
    for (const fs::path& shot : shots) {
        engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
        ASSERT_NE(png, nullptr) << shot << ": " << IMG_GetError();
        EXPECT_EQ(png->w, config.width);
        // The frame, the slots, the state area and the reward list.
        EXPECT_GT(game_window::Colours(png.get()), 30u) << shot;
    }
}

}  // namespace
