#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

struct AppConfig {
    bool headless = false;
    int width = 1280;  // window size (headless: the virtual screen)
    int height = 720;
    // Asked for on the command line; unset: the player's saved choice (Engine::kFullscreenSetting).
    std::optional<bool> fullscreen;
    int64_t frames = 0;                // logic frames to run; 0 = until the game quits
    std::filesystem::path screenshot;  // written after the run when set
    std::filesystem::path contentDir;  // empty: "data" beside the program, else the source tree's
    std::filesystem::path dataDir;     // empty: the platform's per-user directory
    std::filesystem::path logFile;     // empty: stderr only
    std::filesystem::path hostScript;  // advert outcomes for the host's stand-in (see HostScript)
    bool scriptedAdverts = false;      // no advert simulator in a window: nobody is there to close it
    uint64_t seed = 0;                 // for the game; the loop does not use it
};

}  // namespace engine
