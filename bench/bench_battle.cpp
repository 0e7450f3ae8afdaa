// One logic frame of a battle with a crowd of monsters around the hero, on the real data, headless.
#include <benchmark/benchmark.h>

#include "BenchSession.h"
#include "app/AppBattle.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"

namespace {

struct Battle {
    bench::Session s;
    Game::PlayStage* stage = nullptr;
    Game::EntityMgr* entities = nullptr;

    // Stage 101 with the first hero, who takes no damage so that the crowd stays.
    bool Enter() {
        if (!s.RunToPlay(3000))
            return false;
        Game::GameWorld* world = Game::GameEntry::Instance().GetGameWorld();
        for (int i = 0; i < 600 && world && !world->Context().TryGet<Game::PlayStage>(); ++i)
            s.Frame();
        stage = world ? world->Context().TryGet<Game::PlayStage>() : nullptr;
        if (!stage || !Game::App::StartBattle(*world, 101, 0).empty())
            return false;
        for (int i = 0; i < 600 && !stage->CurPlayerModel(); ++i)
            s.Frame();
        entities = world->Context().TryGet<Game::EntityMgr>();
        if (!stage->CurPlayerModel() || !entities)
            return false;
        stage->CurPlayerModel()->HurtState(false);
        return true;
    }
    size_t Monsters() { return entities->GetAllTypeEntity<Game::MonsterEntity>().size(); }
    // Deals groups and places their monsters faster than the timeline would, up to `count`.
    void Crowd(size_t count) {
        for (int i = 0; i < 20000 && Monsters() < count; ++i) {
            if (stage->WaitingMonsterCount() == 0)
                stage->GenerateMonsters();
            stage->IntervalGenerateMonsterEntities();
            s.Frame();
        }
    }
};

void BM_BattleFrameWithMonsters(benchmark::State& state) {
    Battle b;
    if (!b.Enter()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    b.Crowd(static_cast<size_t>(state.range(0)));
    // The timeline goes on dealing groups while it is measured: both ends are reported.
    state.counters["monsters_first"] = static_cast<double>(b.Monsters());
    for (auto _ : state)
        b.s.Frame();
    state.counters["monsters_last"] = static_cast<double>(b.Monsters());
}
BENCHMARK(BM_BattleFrameWithMonsters)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
