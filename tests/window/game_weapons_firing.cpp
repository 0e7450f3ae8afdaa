#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "GameWindow.h"
#include "PreBattleOffer.h"
#include "app/AppBattle.h"
#include "app/Game.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/monster/MonsterView.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "tables/TableManager.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/StageRows.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"
#include "world/ModelMgr.h"
#include "world/injection/Injector.h"

// Three weapons at their top level in a real window, firing into a ring of elites placed round the hero:
// the screenshot is taken while the bolts, flames and bombs fly and the damage numbers rise.
namespace {

using game_window::HaveDisplay;
using game_window::Pixel;

constexpr int kRing = 14;

TEST(GameWeaponsFiring, TopLevelWeaponsHitARingOfMonstersAndShowTheirDamage) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    engine::AppConfig config = game_window::WindowConfig("weapons_firing_window", 420);
    const std::filesystem::path shot = config.screenshot;
    std::filesystem::remove(shot);

    Game::GameEntry::SeedOverride = 3;
    Game::App::BattleLauncher launcher(101, 2002, {{30002, 5}, {30005, 5}, {30013, 5}});
    int hits = 0;
    int weapons = 0;
    bool placed = false;
    auto hurt = Game::EventManager::MonsterHurtTexChangeEvent.Subscribe([&](int, engine::Vec3) { ++hits; });
    const int code = engine::RunApp(
        config, [&](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            launcher.OnFrame(e);
            Game::GameWorld* world = Game::GameEntry::Instance().GetGameWorld();
            auto* stage = world ? world->Context().TryGet<Game::PlayStage>() : nullptr;
            if (world && game_window::PreBattleOfferPending(world->Context().TryGet<Game::UIManager>()))
                return;
            if (!stage || !stage->CurPlayerEntity() || placed)
                return;
            placed = true;
            stage->CurPlayerModel()->HurtState(false);
            weapons = static_cast<int>(stage->CurPlayerModel()->ActiveSkills().size());
            auto& ctx = world->Context();
            auto* tables = ctx.TryGet<Game::TableManager>();
            auto* models = ctx.TryGet<Game::ModelMgr>();
            auto* entities = ctx.TryGet<Game::EntityMgr>();
            Injection::Injector injector(ctx);
            const auto* row = tables->GetTableById<Game::MonsterTableTable>(1021);  // an elite, 150 life
            for (int i = 0; i < kRing; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / kRing;
                const engine::Vec3 at{3.2f * std::cos(a), 2.4f * std::sin(a), 0.f};
                Game::MonsterModelInitProp prop(row);
                auto* m = models->CreateModel<Game::MonsterModel>(&prop);
                injector.Inject(m);
                m->Init();
                entities->CreateEntity<Game::MonsterEntity, Game::MonsterView>(
                    m->Guid(), Game::GlobalEnum::PoolType::MosnterEntity, m->ArtResTable->ResourceId,
                    [at](Game::MonsterEntity* me) {
                        if (me)
                            me->SetPosition(at);
                    });
            }
        });
    hurt.Release();
    Game::GameEntry::SeedOverride.reset();
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(placed) << "the battle never started";
    EXPECT_EQ(weapons, 3);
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

}  // namespace
