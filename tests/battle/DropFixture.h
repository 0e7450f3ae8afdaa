#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "battle/drop/DropEntity.h"
#include "battle/drop/DropView.h"
#include "battle/monster/MonsterComponents.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/monster/MonsterView.h"
#include "core/Random.h"

namespace droptest {

// One consumed drop as the HUD receives it.
struct Picked {
    Game::GlobalEnum::DropType type;
    int num;
    std::string resId;
    int resType;
};

// The hero of role 2002 at the origin with the shipped tables and prefabs, the monster and drop pools,
// monsters placed by hand (standing, no target) and every consumed drop recorded.
class DropWorld : public playertest::HeroWorld {
  protected:
    DropWorld() {
        Game::RegisterMonsterComponents(h.GetEngine().Registry());
        pools->CreatePool(Game::GlobalEnum::PoolType::MosnterEntity, Game::PoolInitParam{0, 0, 0, false});
        pools->CreatePool(Game::GlobalEnum::PoolType::DropEntity, Game::PoolInitParam{0, 0, 0, false});
        Game::Random::Seed(4321);
        hero = SpawnHero();
        if (hero) {
            ctx.Install(heroModel);
            ctx.ApplyInstall();
        }
        picks_ = Game::EventManager::MonsterDropEvent.Subscribe(
            [this](Game::GlobalEnum::DropType t, int n, const std::string& res, int rt) {
                picked.push_back({t, n, res, rt});
            });
    }

    // A monster of that row standing at `pos`; `dropDraw` fixes its drop roll (1 = the row's first).
    Game::MonsterEntity* PlaceMonster(int monsterId, engine::Vec3 pos, int dropDraw = 1) {
        const auto* row = tables->GetTableById<Game::MonsterTableTable>(monsterId);
        if (!row)
            return nullptr;
        Game::MonsterModelInitProp prop(row);
        auto* model = models_->CreateModel<Game::MonsterModel>(&prop);
        model->InjectFields(injector);
        model->Init();
        model->ChangeDrop(row->DropId, row->DropProbabilityPercent, dropDraw);
        Game::MonsterEntity* made = nullptr;
        entities->CreateEntity<Game::MonsterEntity, Game::MonsterView>(
            model->Guid(), Game::GlobalEnum::PoolType::MosnterEntity, model->ArtResTable->ResourceId,
            [&made](Game::MonsterEntity* e) { made = e; });
        for (int i = 0; i < 5 && !made; ++i)
            h.RunFrames(1);
        if (made)
            made->SetPosition(pos);
        h.RunFrames(1);
        return made;
    }

    // A drop of that prop row lying at `pos`; null if it did not arrive.
    Game::DropEntity* PlaceDrop(int dropId, engine::Vec3 pos) {
        Game::DropEntity* made = nullptr;
        Game::DropEntity::Create(*entities, dropId, pos, nullptr, {},
                                 [&made](Game::DropEntity* d) { made = d; });
        for (int i = 0; i < 5 && !made; ++i)
            h.RunFrames(1);
        return made;
    }

    std::vector<Game::DropEntity*> Drops() {
        const auto& list = entities->GetAllTypeEntity<Game::DropEntity>();
        return {list.begin(), list.end()};
    }
    template <class T>
    size_t CountOf() {
        return entities->GetAllTypeEntity<T>().size();
    }

    void HeroAt(engine::Vec3 p) {
        hero->GetPlayerView()->SetPosition(p);
        h.RunFrames(1);
    }

    // Frames and timer together, `seconds` of game time.
    void Step(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            h.RunFrames(1);
            timer->Update();
        }
    }

    Game::PlayerEntity* hero = nullptr;
    std::vector<Picked> picked;

  private:
    Game::EventHandle picks_;
};

}  // namespace droptest
