/*
 * Fills a running battle with monsters at known places by making a model and then an entity for
 * each, and does nothing at all when the row or one of the managers is absent.
 */
#pragma once

#include <cmath>

#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/monster/MonsterView.h"
#include "tables/TableManager.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/StageRows.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"
#include "world/ModelMgr.h"
#include "world/injection/Injector.h"

namespace game_window {

// `count` monsters of that row standing on an ellipse round the origin, where the hero starts.
inline void PlaceMonsterRing(Game::GameWorld& world, int monsterId, int count, float rx, float ry) {
    auto& ctx = world.Context();
    auto* tables = ctx.TryGet<Game::TableManager>();
    auto* models = ctx.TryGet<Game::ModelMgr>();
    auto* entities = ctx.TryGet<Game::EntityMgr>();
    const auto* row = tables ? tables->GetTableById<Game::MonsterTableTable>(monsterId) : nullptr;
    if (!row || !models || !entities)
        return;
    Injection::Injector injector(ctx);
    for (int i = 0; i < count; ++i) {
        // Splits a full turn evenly: 4 monsters stand at (rx, 0), (0, ry), (-rx, 0) and (0, -ry).
        // A count of 0 never gets here, so nothing is divided by zero.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const engine::Vec3 at{rx * std::cos(a), ry * std::sin(a), 0.f};
        Game::MonsterModelInitProp prop(row);
        auto* m = models->CreateModel<Game::MonsterModel>(&prop);
        injector.Inject(m);
        m->Init();
        entities->CreateEntity<Game::MonsterEntity, Game::MonsterView>(
            m->Guid(), Game::GlobalEnum::PoolType::MosnterEntity, m->ArtResTable->ResourceId,
            [at](Game::MonsterEntity* me) {
                // The entity arrives through this callback and may be null; the position is
                // captured by value, so it outlasts the loop turn.
                if (me)
                    me->SetPosition(at);
            });
    }
}

}  // namespace game_window
