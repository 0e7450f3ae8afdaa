#pragma once

#include <functional>

#include "engine/app/AppConfig.h"

namespace engine {

class Engine;

// Exit codes of a run besides the game's own (Engine::Quit).
constexpr int kExitStartFailed = 1;  // no window, renderer or engine, or boot said no
constexpr int kExitCrashed = 2;      // an exception escaped a frame

// Creates the engine and runs it until `config.frames` logic frames have passed or the game quits,
// then writes the screenshot if one was asked for. `boot` sets the game up (false ends the run);
// `perFrame` runs after every logic frame.
//
// Headless: a virtual clock (starting at the real UTC) moves exactly one logic step before each
// frame; there is no window and no audio device; screenshots are drawn offscreen.
// Window: logic frames run at a fixed 60 Hz against real time (at most a few per display frame),
// the clock's monotonic time is the logic time and its UTC the real one; one render per display
// frame.
int RunApp(const AppConfig& config, std::function<bool(Engine&)> boot,
           std::function<void(Engine&)> perFrame = {});

}  // namespace engine
