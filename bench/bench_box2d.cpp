// Reference for the battle benchmark: the same shape of load as a battle frame's physics, on a bare
// b2World with no engine around it. A battle logic frame divided by this says what the engine and the
// game add on top of Box2D.
#include <benchmark/benchmark.h>

#include "BareArena.h"

namespace {

using bench::Arena;

// One b2World::Step with N chasing monsters, the hero, 60 projectile sensors and 20 scenery sensors.
void BM_BareBox2DStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i)  // let the crowd close in before it is measured
        arena.Step();
    const long begins = arena.listener.begins;
    for (auto _ : state)
        arena.Step();
    state.counters["contacts"] = static_cast<double>(arena.world.GetContactCount());
    state.counters["begins_per_step"] = benchmark::Counter(
        static_cast<double>(arena.listener.begins - begins), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareBox2DStep)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
