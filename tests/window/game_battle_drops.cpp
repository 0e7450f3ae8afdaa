/*
 * Boots the game in a real window, starts a seeded battle and drops two rings of items around the
 * hero, then checks the picture the run leaves behind. The frame callback drives it all: it
 * returns early until the HUD is open, the hero has a view and the pre-battle offer is gone. Flags
 * set inside the callback record that each ring was really dropped, and they are read once the run
 * has returned. Seed and language are process-wide overrides, so the fixture clears them after
 * each case.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "GameWindow.h"
#include "PreBattleOffer.h"
#include "app/AppBattle.h"
#include "app/Game.h"
#include "battle/drop/DropEntity.h"
#include "battle/player/PlayerEntity.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "progression/LanguageMgr.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/framework/UIManager.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"
#include "world/ViewBase.h"

// A stage 101 battle in a real window in each display language: the HUD with its skill strip, one drop
// of every kind lying in a ring beyond the pick-up range, and a second ring dropped inside the range a
// few frames before the end, caught in flight. Kept as battle_drops_<lang>.png.
namespace {

using game_window::HaveDisplay;
using Lang = Game::LanguageMgr::LanguageType;

constexpr int kFrames = 420;
// The range is inclusive at both ends: 60001 to 60016 makes sixteen drops.
constexpr int kFirstDrop = 60001;
constexpr int kLastDrop = 60016;

struct Case {
    const char* name;
    Lang lang;
};

class GameBattleDrops : public ::testing::TestWithParam<Case> {
  protected:
    // Runs after a failed assertion or a skip as well, so the next case does not inherit this
    // one's language or seed.
    void TearDown() override {
        Game::LanguageMgr::ForceLanguage(std::nullopt);
        Game::GameEntry::SeedOverride.reset();
    }
};

// Spreads the ids evenly round a circle, both ends included, with the first one straight along +x.
// Sixteen ids lie 22.5 degrees apart, six lie 60 degrees apart. With `to` below `from` the loop
// body never runs, so the division by n is not reached.
void Ring(Game::EntityMgr& entities, engine::Vec3 centre, float radius, int from, int to) {
    const int n = to - from + 1;
    for (int id = from; id <= to; ++id) {
        const float a = 6.2831853f * static_cast<float>(id - from) / static_cast<float>(n);
        Game::DropEntity::Create(entities, id,
                                 {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0.f});
    }
}

TEST_P(GameBattleDrops, DropsLieAndFlyUnderTheHud) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const Case c = GetParam();
    const std::string name = std::string("battle_drops_") + c.name;
    engine::AppConfig config = game_window::WindowConfig(name, kFrames);
    const std::filesystem::path shot = config.screenshot;
    // A picture from an earlier run would otherwise let the checks at the end pass.
    std::filesystem::remove(shot);

    Game::GameEntry::SeedOverride = 11;
    Game::LanguageMgr::ForceLanguage(c.lang);
    Game::App::BattleLauncher launcher(101, 2002, {{30002, 3}, {30005, 2}, {40001, 2}, {40011, 1}});
    int hudFrames = 0;
    bool lying = false;
    bool flying = false;
    const int code = engine::RunApp(
        config, [&](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            // The launcher gets every frame, including those on which the early returns below cut
            // the callback short.
            launcher.OnFrame(e);
            Game::GameWorld* world = Game::GameEntry::Instance().GetGameWorld();
            auto* ui = world ? world->Context().TryGet<Game::UIManager>() : nullptr;
            auto* hud = ui ? ui->GetPanel<Game::GamePlayingPanel>() : nullptr;
            auto* stage = world ? world->Context().TryGet<Game::PlayStage>() : nullptr;
            auto* entities = world ? world->Context().TryGet<Game::EntityMgr>() : nullptr;
            // A null world or UI manager leaves hud null, and hud is tested first, so ui is not
            // dereferenced when it is null.
            if (!hud || !ui->IsOpen(hud) || !stage || !entities || !stage->CurPlayerEntity())
                return;
            Game::ViewBase* hero = stage->CurPlayerEntity()->View();
            if (!hero)
                return;
            // The hero stands still for the picture: no monster comes near in this short a time.
            stage->CurPlayerModel()->HurtState(false);
            const engine::Vec3 at = hero->Position();
            if (game_window::PreBattleOfferPending(ui))
                return;
            ++hudFrames;
            if (!lying && hudFrames == 30) {
                lying = true;
                Ring(*entities, at, 3.2f, kFirstDrop, kLastDrop);
            }
            // Counted in engine frames, since the run ends on those and not on HUD frames: 420 - 5
            // puts the second ring at frame 415. The flag with >= still drops it if that very
            // frame returned early.
            if (!flying && e.FrameCount() >= kFrames - 5) {
                flying = true;
                Ring(*entities, at, 1.5f, kFirstDrop, kFirstDrop + 5);
            }
        });
    ASSERT_EQ(code, 0);
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_TRUE(lying) << "the HUD never opened";
    EXPECT_TRUE(flying);

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_GT(game_window::Colours(png.get()), 200u);
}

// The case name ends up in both the test name and the picture's file name, so it must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, GameBattleDrops,
                         ::testing::Values(Case{"en", Lang::EN}, Case{"cn", Lang::CN}, Case{"tc", Lang::TC}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
