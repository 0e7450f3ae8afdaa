/*
 * Drives the hero tab of the running game and follows its effect into a battle. The per-frame
 * callback first gets past the start panel and into the main scene, then acts at fixed frame
 * offsets: select a hero, buy a level, show the top level, show a locked hero in three languages,
 * and appoint another fighter. Pressing start hands over to two later phases, which wait for the
 * battle's player and then for its last picture. Values are recorded at the moment they matter and
 * checked after the engine has returned.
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
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/State.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "progression/UserModel.h"
#include "tables/rows/HeroRows.h"
#include "ui/battle/PreGamePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HeroItem.h"
#include "ui/home/MainPagePanel.h"
#include "ui/home/MainPagePanelView.h"
#include "ui/home/RoleChoicesPanelView.h"
#include "ui/home/RoleLevelUpPanel.h"
#include "ui/home/RoleLevelUpPanelView.h"
#include "ui/home/RolePage.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

namespace {

using game_window::InMainScene;
using game_window::World;

namespace fs = std::filesystem;
using Lang = Game::LanguageMgr::LanguageType;

// The hero tab of the real home screen in a window: the roster and the selected hero, the level-up
// panel before and after a purchase, a new fighting hero, and the battle it then fights.
TEST(GameHeroPage, TheTabLevelsAHeroAndTheChosenHeroFightsTheNextBattle) {
    if (!game_window::HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const fs::path out(EMBERWAKE_WINDOW_OUTPUT_DIR);
    // The script refers to these by index, and the order is not the order in which they are taken:
    // index 6 is saved between 2 and 3. A new picture belongs at the end, or the indices below
    // shift.
    const std::vector<fs::path> shots = {
        out / "window-hero-tab.png",           out / "window-hero-levelup-before.png",
        out / "window-hero-levelup-after.png", out / "window-hero-locked.png",
        out / "window-hero-fighting.png",      out / "window-hero-battle.png",
        out / "window-hero-levelup-top.png",   out / "window-hero-locked-cn.png",
        out / "window-hero-locked-tc.png"};
    for (const fs::path& s : shots)
        fs::remove(s);
    const fs::path data = enginetest::MakeTempDir("window_hero_data");
    const Lang before = Game::LanguageMgr::NowType();

    engine::AppConfig config;
    config.frames = 4000;  // a bound: the test quits once it has its pictures
    config.dataDir = data;
    bool started = false;
    // These mark the phases, each -1 until its phase begins: main scene reached, start pressed,
    // battle under way.
    int64_t phaseStart = -1, startPressed = -1, battleFrom = -1;
    int levelBefore = -1, levelAfter = -1, chosen = 0, battleHero = 0, rosterItems = 0;
    bool panelOpened = false, lockedButtons = false, topMark = false;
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
            auto* ui = ctx.TryGet<Game::UIManager>();
            auto* page = ui ? ui->GetPanel<Game::MainPagePanel>() : nullptr;
            auto* roles = ctx.TryGet<Game::RoleChoicesMgr>();
            Game::RoleChoicesPanelView* tab = page ? page->HeroPage().View() : nullptr;
            auto* levelUp = ui ? ui->GetPanel<Game::RoleLevelUpPanel>() : nullptr;
            // Draws the current state before saving, so a change made earlier in the same callback
            // can be in the picture.
            auto shot = [&e](const fs::path& p) {
                e.Render();
                e.GetRenderer().SaveScreenshot(p);
            };
            const int64_t t = f - phaseStart;
            // Nothing below works without the page, the hero manager and the tab's view. If they
            // are still absent after 600 frames the run ends early, and the checks then fail on
            // the values that were never recorded.
            if (!page || !roles || !tab) {
                if (t > 600)
                    e.Quit();
                return;
            }
            if (t == 60) {
                Game::LanguageMgr::ChangeType(Lang::EN);
                auto* user = ctx.Get<Game::UserModel>();
                // Fragments and coins are handed out first so that the purchase at frame 160 can
                // be paid for.
                user->ChangeFragment(200);
                user->ChangeCoin(5000, false);
                page->View()->ShowPage(Game::MainPageToggle::Hero, true);
                roles->SelectRole(2002);
            } else if (t == 100) {
                rosterItems = static_cast<int>(tab->Items().size());
                shot(shots[0]);
                // Taken before the level-up panel is opened, so it is the level that the purchase
                // must raise by one.
                levelBefore = roles->CurSelectRole()->CurLevel();
                tab->LevelUpBtn()->Press();
            } else if (t == 160 && levelUp) {
                panelOpened = ui->IsOpen(levelUp);
                shot(shots[1]);
                levelUp->View()->LevelUpBtn()->Press();
                // Read straight after the press, so the purchase has to take effect within the
                // press itself. The picture of the result comes 30 frames later, when the panel
                // has had time to redraw.
                levelAfter = roles->CurSelectRole()->CurLevel();
            } else if (t == 190 && levelUp) {
                shot(shots[2]);
                // At the top: one card of bonuses and the mark in place of a next level.
                Game::RoleInfo* role = roles->CurSelectRole();
                // Sets the level directly instead of buying up to it, which is why the panel has
                // to be told to redraw. The level bought was already recorded, so the check on it
                // is not disturbed.
                role->SetCurLevel(role->MaxLevel);
                levelUp->Redraw();
                topMark = levelUp->View()->Next().maxMark->ActiveInHierarchy();
            } else if (t == 200 && levelUp) {
                shot(shots[6]);
                levelUp->View()->CloseBtn()->Press();
            } else if (t == 230) {
                // The selection is made 30 frames ahead of the look at the buttons, to let the tab
                // follow it.
                roles->SelectRole(2003);
            } else if (t == 260) {
                // Both halves matter: the unlock button has to be visible and the level-up button
                // hidden, each judged with its parents' state included.
                lockedButtons = tab->UnlockBtn()->GetObject().ActiveInHierarchy() &&
                                !tab->LevelUpBtn()->GetObject().ActiveInHierarchy();
                shot(shots[3]);
                // Each language is set right after a picture and pictured three frames later, at
                // 263 and 266, so the texts have frames in which to change. English is back before
                // the script goes on.
                Game::LanguageMgr::ChangeType(Lang::CN);
            } else if (t == 263) {
                shot(shots[7]);
                Game::LanguageMgr::ChangeType(Lang::TC);
            } else if (t == 266) {
                shot(shots[8]);
                Game::LanguageMgr::ChangeType(Lang::EN);
            } else if (t == 270) {
                // Takes whichever of the two heroes is not fighting now: 2002 if 2001 fights,
                // otherwise 2001. A battle fought by the chosen hero therefore proves a change and
                // cannot pass on the old setting.
                chosen = roles->CurFightingRole()->RoleId == 2001 ? 2002 : 2001;
                // The roster entry is pressed first because the fight button has no hero of its
                // own to name; it acts on the tab's current selection.
                for (Game::HeroItem* item : tab->Items())
                    if (item->Id() == chosen)
                        item->Button()->Press();
                tab->FightBtn()->Press();
            } else if (t == 310) {
                shot(shots[4]);
                page->OnStartBtnClick();
                // From here on the exact offsets are all past, and the two branches below take
                // over.
                startPressed = f;
            } else if (startPressed > 0 && battleFrom < 0) {
                // The stage may exist before its player does, so both are waited for. Without them
                // 900 frames after the press, the run is given up and the battle's hero stays 0.
                auto* stage = ctx.TryGet<Game::PlayStage>();
                if (stage && stage->CurPlayerModel()) {
                    battleFrom = f;
                    battleHero = stage->CurPlayerModel()->Table()->Id;
                    stage->CurPlayerModel()->HurtState(false);
                } else if (f - startPressed > 900) {
                    e.Quit();
                }
            } else if (battleFrom > 0) {
                // The pre-battle offer is turned down, then the field is shown for a moment.
                auto* offer = ui->GetPanel<Game::PreGamePanel>();
                // Tried in each frame of the battle, since the offer may appear late. An offer
                // that is still opening is left alone until it can take the press.
                if (offer && ui->IsOpen(offer) && !offer->Opening() && offer->View() &&
                    offer->View()->CloseBtn())
                    offer->View()->CloseBtn()->Press();
                // Counted from the first frame with a player, not from the press on start, so a
                // slow load does not shorten the time the battle has to get going.
                if (f - battleFrom == 360) {
                    shot(shots[5]);
                    e.Quit();
                }
            }
        });
    // Back to the earlier language before the first assertion can leave the test, as the setting
    // is shared by the whole process.
    Game::LanguageMgr::ChangeType(before);
    std::error_code ec;
    fs::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    ASSERT_GE(phaseStart, 0) << "the main scene was never reached";
    EXPECT_EQ(rosterItems, 10);
    EXPECT_TRUE(panelOpened);
    EXPECT_TRUE(topMark);
    EXPECT_TRUE(lockedButtons) << "a locked hero offers its unlock, not a level-up";
    EXPECT_EQ(levelBefore + 1, levelAfter);
    EXPECT_NE(chosen, 0);
    // Both start at 0, so the check before this one is needed: without it a script that stopped
    // early would compare 0 with 0 and pass.
    EXPECT_EQ(battleHero, chosen) << "the battle is fought by the newly chosen hero";
    for (const fs::path& s : shots) {
        SCOPED_TRACE(s.string());
        engine::SurfacePtr png(IMG_Load(s.string().c_str()));
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, config.width);
        EXPECT_EQ(png->h, config.height);
        EXPECT_GT(game_window::Colours(png.get()), 40u);
    }
}

}  // namespace
