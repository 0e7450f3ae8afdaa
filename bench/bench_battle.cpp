// One logic frame of a battle with a crowd of monsters around the hero, on the real data, headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "BattleBench.h"
#include "core/GameConfig.h"

namespace {

using bench::BareStepMicros;
using bench::Battle;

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

// The battle at its caps: 300 monsters round the hero that nothing kills (a fixed crowd), six weapons at
// their top levels firing into it, and a damage number for every hit.
void FramesAtCaps(benchmark::State& state, const std::vector<std::pair<int, int>>& weapons) {
    Battle b;
    if (!b.Enter(2002, weapons)) {
        state.SkipWithError("the battle did not start");
        return;
    }
    b.Crowd(Game::GameConfig::GameMaxMonster);
    b.Hold();
    for (int i = 0; i < 120; ++i)  // the weapons reach their full volleys
        b.s.Frame();
    const int hitsBefore = b.hits;
    bench::FramesAgainstBare(state, b);
    state.counters["on_screen"] =
        static_cast<double>(b.entities->GetInScreenEntity<Game::MonsterEntity>().size());
    state.counters["weapons"] = static_cast<double>(b.stage->CurPlayerModel()->ActiveSkills().size());
    state.counters["hits_per_frame"] =
        benchmark::Counter(static_cast<double>(b.hits - hitsBefore), benchmark::Counter::kAvgIterations);
}

// Six projectiles that do not knock monsters back, so that the crowd stays round the hero.
void BM_BattleFrameAtCaps(benchmark::State& state) {
    FramesAtCaps(state, {{30002, 5}, {30003, 5}, {30004, 5}, {30005, 5}, {30012, 5}, {30013, 5}});
}
BENCHMARK(BM_BattleFrameAtCaps)->Unit(benchmark::kMicrosecond);

// A mix with the weapons that touch many monsters at once: the aura ticking on all it covers, the pools on
// all standing in them, the books, the strikes and the screen-wide blast. The aura and the books knock
// monsters back, so the crowd breathes round the hero.
void BM_BattleFrameAtCapsMixed(benchmark::State& state) {
    FramesAtCaps(state, {{30002, 5}, {30006, 5}, {30008, 5}, {30009, 5}, {30010, 5}, {30016, 5}});
}
BENCHMARK(BM_BattleFrameAtCapsMixed)->Unit(benchmark::kMicrosecond);

}  // namespace
