/*
 * Runs the whole game headless for the benchmarks, with a scratch data directory and a clock that
 * the session itself moves. Construction boots the game; from then on each Frame advances the
 * clock by one logic step, steps the engine and lets the bot act, and RunToPlay repeats that until
 * the bot has seen the play state or the budget is spent.
 */
#pragma once

#include <filesystem>
#include <memory>

#include "app/Autoplay.h"
#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"

namespace bench {

// The real game headless on a 1920x1080 screen with a manual clock; the start-screen bot presses start.
struct Session {
    std::filesystem::path dataDir;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Game::App::Autoplay> bot;

    Session() {
        dataDir = std::filesystem::temp_directory_path() / "emberwake-bench";
        std::filesystem::remove_all(dataDir);
        // Installed before the engine is built, so that the boot already runs on this clock.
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
        // The clock is uninstalled before the member it points to dies, and the directory goes
        // after the engine that was given it.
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

}  // namespace bench
