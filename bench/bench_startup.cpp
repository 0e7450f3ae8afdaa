// What a player waits for and what each frame costs, measured on the real game data, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchSession.h"
#include "engine/audio/AudioSynth.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/TextStyle.h"

namespace {

using bench::Session;

// What the engine keeps for the whole process; a player's start-up finds none of it.
void ForgetProcessCaches() {
    engine::AudioClipLibrary::Clear();
    engine::TextStyleLibrary::Reset();
    engine::FontLibrary::Shutdown();
}

// Wall time of the simulated start-up: boot, start screen, start button, loading, main scene. Cold:
// each run starts without what the runs before it cached.
void BM_StartupToPlayState(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ForgetProcessCaches();
        state.ResumeTiming();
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
