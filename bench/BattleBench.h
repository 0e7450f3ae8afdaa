#pragma once

// A stage 101 battle on the real data, headless, for the battle benchmarks: entered, crowded and held.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "BareArena.h"
#include "BenchSession.h"
#include "app/AppBattle.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/player/PlayerEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/events/EventManager.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"

namespace bench {

struct Battle {
    bench::Session s;
    Game::PlayStage* stage = nullptr;
    Game::EntityMgr* entities = nullptr;

    // Stage 101 with the first hero (or `hero` with `skills`), who takes no damage so that the crowd stays.
    bool Enter(int hero = 0, const std::vector<std::pair<int, int>>& skills = {}) {
        if (!s.RunToPlay(3000))
            return false;
        Game::GameWorld* world = Game::GameEntry::Instance().GetGameWorld();
        for (int i = 0; i < 600 && world && !world->Context().TryGet<Game::PlayStage>(); ++i)
            s.Frame();
        stage = world ? world->Context().TryGet<Game::PlayStage>() : nullptr;
        if (!stage || !Game::App::StartBattle(*world, 101, hero, skills).empty())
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
    // Every monster gets more life than the weapons can take in a run, and a place on a grid over the
    // screen round the hero: the crowd stays as it is, where the weapons find it.
    void Hold() {
        constexpr int kEndlessLife = 1'000'000'000;
        constexpr int kColumns = 25;
        constexpr float kDx = 0.75f, kDy = 0.8f;
        Game::ViewBase* heroView = stage->CurPlayerEntity() ? stage->CurPlayerEntity()->View() : nullptr;
        const engine::Vec3 c = heroView ? heroView->Position() : engine::Vec3{};
        int i = 0;
        for (Game::MonsterEntity* m : entities->GetAllTypeEntity<Game::MonsterEntity>()) {
            if (Game::MonsterModel* model = m->GetMonsterModel())
                model->SetHp(kEndlessLife);
            const int col = i % kColumns, row = i / kColumns;
            m->SetPosition({c.x + (static_cast<float>(col) - 12.f) * kDx,
                            c.y + (static_cast<float>(row) - 6.f) * kDy + 0.4f, 0.f});
            ++i;
        }
        hurt = Game::EventManager::MonsterHurtTexChangeEvent.Subscribe([this](int, engine::Vec3) { ++hits; });
    }
    int hits = 0;
    Game::EventHandle hurt;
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

// Microseconds of one bare Box2D step with that many chasing monsters (see BareArena.h).
inline double BareStepMicros(int monsters) {
    constexpr int kWarm = 100;
    constexpr int kSteps = 400;
    bench::Arena arena(monsters);
    for (int i = 0; i < kWarm; ++i)
        arena.Step();
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i)
        arena.Step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() /
           kSteps;
}

// Runs the benchmark's frames of the battle and sets, beside the time the library reports, the bare
// Box2D step of the same crowd measured in the same run and the ratio of the two.
template <class State>
void FramesAgainstBare(State& state, Battle& b) {
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        b.s.Frame();
    const double frameUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() /
        static_cast<double>(std::max<decltype(state.iterations())>(state.iterations(), 1));
    state.counters["bare_step_us"] = BareStepMicros(static_cast<int>(b.Monsters()));
    state.counters["ratio_to_bare"] = frameUs / state.counters["bare_step_us"];
    state.counters["monsters"] = static_cast<double>(b.Monsters());
}

}  // namespace bench
