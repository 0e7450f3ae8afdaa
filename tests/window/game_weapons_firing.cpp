#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GameWindow.h"
#include "MonsterRing.h"
#include "PreBattleOffer.h"
#include "app/AppBattle.h"
#include "app/Game.h"
#include "battle/player/PlayerModel.h"
#include "battle/player/SkillModelBase.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "skills/SkillExcuteCDView.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"

// Weapons at their top level in a real window, firing into a ring of elites placed round the hero: the
// screenshot is taken while their items fly and the damage numbers rise.
namespace {

using game_window::HaveDisplay;
using game_window::Pixel;

constexpr int kRing = 14;

struct WeaponGroup {
    const char* shot;
    std::vector<std::pair<int, int>> skills;
    // Weapons fired again that many frames before the shot, so that their short-lived effects are in the
    // picture: (skill, frames before the end).
    std::vector<std::pair<int, int>> refire = {};
};

constexpr int kFrames = 420;

// Fires the hero's weapon of that skill once more.
void Refire(Game::GameWorld& world, Game::PlayStage& stage, int skillId) {
    auto* entities = world.Context().TryGet<Game::EntityMgr>();
    Game::PlayerModel* hero = stage.CurPlayerModel();
    Game::SkillModelBase* model = hero ? hero->GetSkillModel(skillId) : nullptr;
    Game::EntityBase* e = model && entities ? entities->GetEntity(model->Guid()) : nullptr;
    if (auto* view = e ? dynamic_cast<Game::SkillExcuteCDView*>(e->View()) : nullptr)
        view->ExcuteSkill();
}

class GameWeaponsFiring : public ::testing::TestWithParam<WeaponGroup> {};

TEST_P(GameWeaponsFiring, TopLevelWeaponsHitARingOfMonstersAndShowTheirDamage) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const WeaponGroup& group = GetParam();
    engine::AppConfig config = game_window::WindowConfig(group.shot, kFrames);
    const std::filesystem::path shot = config.screenshot;
    std::filesystem::remove(shot);

    Game::GameEntry::SeedOverride = 3;
    Game::App::BattleLauncher launcher(101, 2002, group.skills);
    int hits = 0;
    int weapons = 0;
    bool placed = false;
    int frame = 0;
    auto hurt = Game::EventManager::MonsterHurtTexChangeEvent.Subscribe([&](int, engine::Vec3) { ++hits; });
    const int code = engine::RunApp(
        config, [&](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            launcher.OnFrame(e);
            ++frame;
            Game::GameWorld* world = Game::GameEntry::Instance().GetGameWorld();
            auto* stage = world ? world->Context().TryGet<Game::PlayStage>() : nullptr;
            for (auto [skill, before] : group.refire)
                if (frame == kFrames - before && world && stage)
                    Refire(*world, *stage, skill);
            if (world && game_window::PreBattleOfferPending(world->Context().TryGet<Game::UIManager>()))
                return;
            if (!stage || !stage->CurPlayerEntity() || placed)
                return;
            placed = true;
            stage->CurPlayerModel()->HurtState(false);
            weapons = static_cast<int>(stage->CurPlayerModel()->ActiveSkills().size());
            // Elites, 150 life each.
            game_window::PlaceMonsterRing(*world, 1021, kRing, 3.2f, 2.4f);
        });
    hurt.Release();
    Game::GameEntry::SeedOverride.reset();
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(placed) << "the battle never started";
    EXPECT_EQ(weapons, static_cast<int>(group.skills.size()));
    EXPECT_GT(hits, 20) << "the weapons hardly hit the ring";

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_GT(game_window::Colours(png.get()), 200u);
    // White damage digits: nothing else on the field is pure white.
    int white = 0;
    for (int y = 0; y < png->h; ++y)
        for (int x = 0; x < png->w; ++x) {
            uint8_t r, g, b;
            SDL_GetRGB(Pixel(png.get(), x, y), png->format, &r, &g, &b);
            if (r > 245 && g > 245 && b > 245)
                ++white;
        }
    EXPECT_GT(white, 40) << "no damage number on screen";
}

// Bolts, flames and bombs; the melee trio (whip, strike, axes); what touches many at once (aura, pools,
// books); and the blast with the shield.
INSTANTIATE_TEST_SUITE_P(
    TopLevel, GameWeaponsFiring,
    ::testing::Values(
        WeaponGroup{"weapons_firing_window", {{30002, 5}, {30005, 5}, {30013, 5}}},
        WeaponGroup{"weapons_melee_window", {{30001, 5}, {30006, 5}, {30007, 5}}, {{30001, 6}, {30006, 12}}},
        WeaponGroup{"weapons_area_window", {{30008, 5}, {30009, 5}, {30010, 5}}},
        WeaponGroup{"weapons_blast_window", {{30016, 5}, {30018, 5}, {30002, 5}}, {{30016, 25}}}),
    [](const ::testing::TestParamInfo<WeaponGroup>& info) { return std::string(info.param.shot); });

}  // namespace
