// What a player waits for and what each frame costs, measured on the real game data, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchSession.h"

namespace {

using bench::Session;

// Wall time of the simulated start-up: boot, start screen, start button, loading, main scene.
void BM_StartupToPlayState(benchmark::State& state) {
    for (auto _ : state) {
        Session s;
        if (!s.RunToPlay(3000))
            state.SkipWithError("the play state was not reached");
    }
}
BENCHMARK(BM_StartupToPlayState)->Unit(benchmark::kMillisecond);

// One logic frame once the game runs.
void BM_LogicFrameInMainScene(benchmark::State& state) {
    Session s;
    if (!s.RunToPlay(3000)) {
        state.SkipWithError("the play state was not reached");
        return;
    }
    for (auto _ : state)
        s.Frame();
}
BENCHMARK(BM_LogicFrameInMainScene)->Unit(benchmark::kMicrosecond);

}  // namespace
