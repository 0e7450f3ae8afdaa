// What a player waits for and what each frame costs, measured on the real game data, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Autoplay.h"
#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"

namespace {

struct Session {
    std::filesystem::path dataDir;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Game::App::Autoplay> bot;

    Session() {
        dataDir = std::filesystem::temp_directory_path() / "emberwake-bench";
        std::filesystem::remove_all(dataDir);
        engine::Clock::Install(&clock);
        engine::EngineConfig config;
        config.screenWidth = 1920;
        config.screenHeight = 1080;
        config.headless = true;
        config.contentDir = Game::App::FindContentDir({});
        config.dataDir = dataDir;
        engine = std::make_unique<engine::Engine>(config, nullptr);
        bot = std::make_unique<Game::App::Autoplay>();
        Game::App::Boot(*engine);
    }
    ~Session() {
        bot.reset();
        engine.reset();
        engine::Clock::Install(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    void Frame() {
        clock.Advance(engine::Engine::kLogicStep);
        engine->Step();
        bot->OnFrame(*engine);
    }
    bool RunToPlay(int budget) {
        for (int i = 0; i < budget && !bot->ReachedPlay(); ++i)
            Frame();
        return bot->ReachedPlay();
    }
};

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
