// One logic frame of a battle with a field full of drops besides the crowd, on the real data, headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BattleBench.h"
#include "battle/drop/DropEntity.h"
#include "core/GameConfig.h"

namespace {

using bench::BareStepMicros;
using bench::Battle;

// 1,000 drops lying on a grid round the hero, all beyond the pick-up range so that they stay (every
// one runs its magnet check), and 300 monsters held round the hero that nothing kills. The hero of
// role 2001 has no weapon: the cost is the drops', the crowd's and the frame's.
void BM_BattleFrameWithDrops(benchmark::State& state) {
    constexpr int kDrops = 1000;
    constexpr int kColumns = 40;
    constexpr float kSpacing = 0.6f;
    constexpr float kClear = 3.f;  // nothing within this of the hero
    // Experience, coins and life in turn, as the monsters leave them.
    constexpr int kKinds[] = {60001, 60002, 60004, 60007};
    Battle b;
    if (!b.Enter(2001)) {
        state.SkipWithError("the battle did not start");
        return;
    }
    b.Crowd(Game::GameConfig::GameMaxMonster);
    b.Hold();
    Game::ViewBase* heroView = b.stage->CurPlayerEntity() ? b.stage->CurPlayerEntity()->View() : nullptr;
    const engine::Vec3 c = heroView ? heroView->Position() : engine::Vec3{};
    int placed = 0;
    for (int i = 0; placed < kDrops; ++i) {
        const float x = (static_cast<float>(i % kColumns) - kColumns / 2.f) * kSpacing;
        const float y = (static_cast<float>(i / kColumns) - kColumns / 2.f) * kSpacing;
        if (std::abs(x) < kClear && std::abs(y) < kClear)
            continue;
        Game::DropEntity::Create(*b.entities, kKinds[placed % 4], {c.x + x, c.y + y, 0.f});
        ++placed;
    }
    for (int i = 0; i < 60; ++i)  // the drops arrive and settle
        b.s.Frame();
    const size_t dropsBefore = b.entities->GetAllTypeEntity<Game::DropEntity>().size();
    bench::FramesAgainstBare(state, b);
    state.counters["drops_first"] = static_cast<double>(dropsBefore);
    state.counters["drops_last"] =
        static_cast<double>(b.entities->GetAllTypeEntity<Game::DropEntity>().size());
}
BENCHMARK(BM_BattleFrameWithDrops)->Unit(benchmark::kMicrosecond);

}  // namespace
