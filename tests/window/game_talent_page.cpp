/*
 * Builds the talent page on a canvas of its own over the running main scene, buys a level through
 * the page and pictures it in two languages and with a talent at its top level. After the start
 * button and the wait for the main scene, a clock t runs the script: build at 30, buy at 40,
 * English picture at 100, Chinese at 140, top level at 180. The manager from the world's context
 * holds the levels that both the page and the test read. Values are copied into locals during the
 * run and checked once RunApp has returned.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameInWindow.h"
#include "GameWindow.h"
#include "app/Game.h"
#include "app/behaviours/StartPanelBehaviour.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/State.h"
#include "core/Timer.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/TalentMgr.h"
#include "progression/UserModel.h"
#include "ui/home/TalentInfo.h"
#include "ui/home/TalentPage.h"
#include "ui/home/TalentPanelView.h"
#include "world/AudioMgr.h"
#include "world/GameWorld.h"

namespace {

using game_window::InMainScene;
using game_window::World;

namespace fs = std::filesystem;
using Lang = Game::LanguageMgr::LanguageType;

// A full-screen canvas at the game's reference size over the map with a plain warm backdrop, to hold the
// page.
engine::SceneObject& Stage() {
    auto& canvas = engine::SceneObject::Create("TalentShotCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 50;
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 1.f;  // as the game's UI canvas
    auto& rt = canvas.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size delta make the rect follow its parent, so no
    // resolution is written here. The backdrop below is set up the same way.
    rt.anchorMin = {0.f, 0.f};
    rt.anchorMax = {1.f, 1.f};
    rt.sizeDelta = {0.f, 0.f};
    // Made before the page, which is then built under the same canvas as a later child.
    auto& back = engine::SceneObject::Create("Backdrop", &canvas);
    auto& brt = back.AddComponent<engine::RectTransform>();
    brt.anchorMin = {0.f, 0.f};
    brt.anchorMax = {1.f, 1.f};
    brt.sizeDelta = {0.f, 0.f};
    // The colour has full alpha, so the moving map does not show through the backdrop into the
    // pictures.
    back.AddComponent<engine::Image>().color = {0.36f, 0.22f, 0.16f, 1.f};
    return canvas;
}

// The talent page on the real talent manager over the main scene: pictures in
// English and in simplified Chinese, and a purchase through its level-up
// button.
TEST(GameTalentPage, ThePageShowsEveryTalentAndBuysALevel) {
    if (!game_window::HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const fs::path shotEn = fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / "window-talent-page-en.png";
    const fs::path shotCn = fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / "window-talent-page-cn.png";
    // Old pictures are removed before the run, so the ones loaded at the end can only come from
    // it.
    fs::remove(shotEn);
    const fs::path shotTop = fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / "window-talent-page-top.png";
    fs::remove(shotCn);
    fs::remove(shotTop);
    const fs::path data = enginetest::MakeTempDir("window_talent_data");
    const Lang before = Game::LanguageMgr::NowType();

    engine::AppConfig config;
    config.frames = 3000;  // a bound: the test quits once it has its pictures
    config.dataDir = data;
    bool started = false;
    int64_t phaseStart = -1;
    // Lives outside the callbacks because it is built in one frame and used in later ones.
    Game::TalentPage page;
    bool built = false;
    size_t items = 0, entries = 0;
    std::string nameEn, nameCn, price;
    // Both start at -2, so if the purchase step never runs, -2 + 1 is not -2 and the level check
    // fails.
    int levelBefore = -2, levelAfter = -2;
    bool badgeShown = false, maxShown = false;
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
            Game::GameWorld* w = World();
            Injection::Context& ctx = w->Context();
            const int64_t t = f - phaseStart;
            // The setup happens in one frame, in this order: language, coins, manager,
            // descriptions, page. The page is therefore built on data that is already in its
            // English form.
            if (t == 30) {
                Game::LanguageMgr::ChangeType(Lang::EN);
                auto* user = ctx.Get<Game::UserModel>();
                // Funds the purchase made at t = 40.
                user->ChangeCoin(5000, false);
                auto* mgr = ctx.TryGet<Game::TalentMgr>();
                // Takes the manager already in the world's context if there is one. Otherwise the
                // world creates it, and the later steps fetch it from the context with Get.
                if (!mgr)
                    mgr = w->Create<Game::TalentMgr>();
                // During the run each language change is followed by UpdateDes before the page's
                // texts are read.
                mgr->UpdateDes();
                // The result guards the later steps. If the build fails they are skipped, and the
                // last branch quits at t = 181 instead of running to the frame bound.
                built = page.Build(Stage().GetTransform(), {.owner = nullptr,
                                                            .talentMgr = mgr,
                                                            .userModel = user,
                                                            .audioMgr = ctx.TryGet<Game::AudioMgr>(),
                                                            .timer = ctx.TryGet<Game::Core::Timer>(),
                                                            .showShopPage = {}});
                entries = mgr->TalentData().TalentItemInfos.size();
            } else if (t == 40 && built) {
                // Buy the first talent's first level, as a finger on the button
                // would.
                auto* mgr = ctx.Get<Game::TalentMgr>();
                // Read just before and just after the click in the same frame, so nothing but the
                // click lies between the two levels.
                levelBefore = mgr->TalentData().TalentItemInfos.front().CurLevel();
                page.OnLevelUpClick();
                levelAfter = mgr->TalentData().TalentItemInfos.front().CurLevel();
            } else if (t == 100 && built) {
                // Taken 60 frames after the purchase, so the page has had time to settle.
                items = page.View()->Items().size();
                nameEn = page.View()->Info()->NameText()->text;
                price = page.View()->Info()->PriceText()->text;
                e.Render();
                e.GetRenderer().SaveScreenshot(shotEn);
                // Switched only after the English picture is saved. The page is not rebuilt, so
                // the Chinese name read at t = 140 shows that an open page follows the language.
                Game::LanguageMgr::ChangeType(Lang::CN);
                ctx.Get<Game::TalentMgr>()->UpdateDes();
            } else if (t == 140 && built) {
                nameCn = page.View()->Info()->NameText()->text;
                e.Render();
                e.GetRenderer().SaveScreenshot(shotCn);
                // Past the talent number, with the shown talent at its top level: badge and mark.
                Game::LanguageMgr::ChangeType(Lang::EN);
                auto* mgr = ctx.Get<Game::TalentMgr>();
                mgr->UpdateDes();
                // The click count and the level are set directly on the manager's data, without
                // purchases. SelectInfo comes last so that the detail is shown again from the
                // changed values.
                mgr->TalentData().ClickCount = ctx.Get<Game::UserModel>()->TalentNum();
                Game::TalentItemInfo& first = mgr->TalentData().TalentItemInfos.front();
                first.SetCurLevel(first.MaxLevel);
                mgr->SelectInfo(first.Id);
            } else if (t == 180 && built) {
                // Asks for the state in the hierarchy, so a badge under a hidden parent does not
                // count as shown.
                badgeShown = page.View()->AdBadge()->ActiveInHierarchy();
                maxShown = page.View()->Info()->MaxMark()->ActiveInHierarchy();
                e.Render();
                e.GetRenderer().SaveScreenshot(shotTop);
                // The page is taken down while the engine is still running, before the quit is
                // requested.
                page.Dispose();
                e.Quit();
            } else if (t > 180) {
                e.Quit();
            }
        });
    // Covers runs that ended before t = 180. After a full run this is the second call, so Dispose
    // has to accept being repeated.
    page.Dispose();
    // Restored before the assertions, since a failing ASSERT leaves the test at once.
    Game::LanguageMgr::ChangeType(before);
    std::error_code ec;
    fs::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    ASSERT_GE(phaseStart, 0) << "the main scene was never reached";
    ASSERT_TRUE(built);
    EXPECT_GT(entries, 0u);
    // The page must show one item for each entry in the manager's data.
    EXPECT_EQ(items, entries);
    EXPECT_EQ(levelBefore + 1, levelAfter);
    EXPECT_FALSE(nameEn.empty());
    // Equal names would mean the page kept its English text after the switch.
    EXPECT_NE(nameEn, nameCn);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "x12" gives 0 and "12x" gives npos.
    EXPECT_EQ(price.rfind("x", 0), 0u);
    EXPECT_TRUE(badgeShown);
    EXPECT_TRUE(maxShown);

    for (const fs::path& shot : {shotEn, shotCn, shotTop}) {
        SCOPED_TRACE(shot.string());
        engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, config.width);
        EXPECT_EQ(png->h, config.height);
        // The framed grid of amber icons, pips and the detail with its buttons.
        EXPECT_GT(game_window::Colours(png.get()), 40u);
    }
}

}  // namespace
