/*
 * Runs the engine in a headless or a window loop and turns the way the run ended into an exit
 * code. RunApp fills in the engine's configuration and hands it to one of the loops. Both install
 * their own clock before the engine exists, call Boot once, then advance that clock by one logic
 * step before each logic frame. The headless loop steps without waiting, while the window loop
 * banks real time in an accumulator and spends it in whole steps. The engine lives inside a
 * Survive call, so an exception from its construction or the loop becomes a logged error and
 * kExitCrashed.
 */
#include "engine/app/App.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <vector>
#endif

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/SdlEvents.h"
#include "engine/app/SdlWindow.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/Settings.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// At 60 steps a second, 8 steps cover about 133 ms. A display frame that takes longer makes the
// game run slower than real time instead of queueing ever more steps.
constexpr int kMaxLogicFramesPerDisplayFrame = 8;

// Window builds: monotonic time is the logic time, so everything timed by the clock advances in
// whole logic steps just as headless; the calendar is the real one.
class LogicClock final : public Clock {
  public:
    double MonotonicSeconds() const override { return logic_; }
    int64_t UtcSeconds() const override { return system_.UtcSeconds(); }
    // Called by the window loop just before each step, so code in a frame already sees the time at
    // the end of that step.
    void Advance(double s) { logic_ += s; }

  private:
    SystemClock system_;
    double logic_ = 0.0;
};

// Puts the previous clock back however the run ends.
class ClockScope {
  public:
    // The current clock is remembered before the new one replaces it. The clock passed in is not
    // owned and must outlive this scope, so both loops declare it first.
    explicit ClockScope(Clock& clock) : previous_(&Clock::Current()) { Clock::Install(&clock); }
    ~ClockScope() { Clock::Install(previous_); }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

  private:
    Clock* previous_;
};

// Cleans up on every return path of RunWindow. It is declared first there, so it is destroyed
// last, after the renderer and the engine that use the window. `ok` is set only after the
// subsystems have started, so a failed start is not paired with a quit.
struct SdlSession {
    bool ok = false;
    SDL_Window* window = nullptr;
    ~SdlSession() {
        if (window)
            SDL_DestroyWindow(window);
        if (ok)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }
};

// The configured directory wins, then "data" beside the program, then the path compiled in. The
// "data" directory counts only if it holds a "scenes" directory, so an unrelated folder of that
// name is passed over.
std::filesystem::path ContentDir(const AppConfig& c) {
    if (!c.contentDir.empty())
        return c.contentDir;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / "data";
        // SDL hands over ownership of the string; the path above has already copied it.
        SDL_free(base);
        // With an error code the check answers false instead of throwing, which matters because
        // RunApp calls this outside any Survive.
        std::error_code ec;
        if (std::filesystem::is_directory(beside / "scenes", ec))
            return beside;
    }
    return EMBERWAKE_SOURCE_CONTENT_DIR;
}

std::filesystem::path DataDir(const AppConfig& c) {
    if (!c.dataDir.empty())
        return c.dataDir;
    if (char* pref = SDL_GetPrefPath("Emberwake", "Emberwake")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    // Reached when SDL returns null; the fallback is relative to the working directory.
    Log::Warning("no per-user data directory; using ./userdata");
    return "userdata";
}

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
// Sanitizer builds only: the GL driver is unloaded when the window system shuts down, before the leak
// check runs, and what it keeps would be reported from an unnamed module that no suppression can
// match. Keeping the driver mapped lets the suppressions name it.
int CollectDrivers(dl_phdr_info* info, size_t, void* out) {
    if (info->dlpi_name &&
        (std::strstr(info->dlpi_name, "/dri/") || std::strstr(info->dlpi_name, "libgallium")))
        static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
    // Zero keeps the iteration going; any other value would stop it at this library.
    return 0;
}

void PinGraphicsDrivers() {
    std::vector<std::string> drivers;
    // RTLD_NOLOAD touches only libraries that are already mapped, so this has to run after the
    // renderer was created and its driver loaded. RTLD_NODELETE then keeps them mapped for the
    // rest of the process.
    dl_iterate_phdr(CollectDrivers, &drivers);
    for (const auto& d : drivers)
        dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void PinGraphicsDrivers() {}
#endif

// Runs one piece of the loop; an escaping exception ends the run.
template <class Fn>
bool Survive(const char* what, Fn&& fn) {
    // The second handler catches values not derived from std::exception, which have no message to
    // log. The caller learns of either only through the false result and has to stop its own loop.
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what() + "; ending the run");
    } catch (...) {
        Log::Error(std::string(what) + " failed; ending the run");
    }
    return false;
}

// The command line's word, else what the player chose last time.
bool StartsFullscreen(const AppConfig& config, Engine& engine) {
    // An explicit false counts as well: it forces a window even when the saved setting is 1. With
    // neither, the default 0 means windowed.
    if (config.fullscreen)
        return *config.fullscreen;
    return engine.GetSettings().GetInt(Engine::kFullscreenSetting, 0) == 1;
}

bool Boot(Engine& engine, const std::function<bool(Engine&)>& boot) {
    // Components are registered before the game's own boot, so boot can already build documents
    // that use them. An empty `boot` counts as success.
    RegisterEngineComponents(engine.Registry());
    if (boot && !boot(engine)) {
        Log::Error("the game did not start");
        return false;
    }
    return true;
}

bool LogicFrame(Engine& engine, const std::function<void(Engine&)>& perFrame) {
    // `perFrame` sees the state the step has just produced, including a quit requested during it.
    engine.Step();
    if (perFrame)
        perFrame(engine);
    return true;
}

int RunHeadless(const AppConfig& config, EngineConfig ec, const std::function<bool(Engine&)>& boot,
                const std::function<void(Engine&)>& perFrame) {
    // UTC starts at the real time and monotonic time at zero; from here both depend on the loop,
    // not on how fast the machine is.
    ManualClock clock(SystemClock().UtcSeconds(), 0.0);
    ClockScope scope(clock);
    // Stays null unless a screenshot is wanted, so an ordinary headless run creates no renderer
    // here.
    std::unique_ptr<Renderer> renderer;
    if (!config.screenshot.empty())
        renderer = SdlRenderer::Offscreen(ec.screenWidth, ec.screenHeight);
    int code = 0;
    bool crashed = false;
    bool started = Survive("start-up", [&] {
        Engine engine(ec, std::move(renderer));
        engine.SetFullscreen(StartsFullscreen(config, engine));
        if (!Boot(engine, boot)) {
            // Returning from the lambda is not an exception, so `started` is still true and this
            // code reaches the caller.
            code = kExitStartFailed;
            return;
        }
        int64_t frames = 0;
        // A frame limit of zero or less means no limit. A quit requested during boot ends the run
        // before the first frame.
        while (!engine.QuitRequested() && (config.frames <= 0 || frames < config.frames)) {
            clock.Advance(Engine::kLogicStep);
            // Catching here rather than in the outer Survive names the frame in the log and skips
            // the screenshot.
            if (!Survive("frame", [&] { LogicFrame(engine, perFrame); })) {
                crashed = true;
                break;
            }
            ++frames;
        }
        // The loop above never draws, so the final state is rendered once, just for the picture.
        if (!config.screenshot.empty() && !crashed) {
            engine.Render();
            engine.GetRenderer().SaveScreenshot(config.screenshot);
        }
        // A crash outranks the game's own exit code; reaching the frame limit without a quit gives
        // 0.
        code = crashed ? kExitCrashed : engine.QuitRequested() ? engine.ExitCode() : 0;
    });
    // False also covers an exception thrown after the loop, for instance while saving the
    // screenshot.
    return started ? code : kExitCrashed;
}

int RunWindow(const AppConfig& config, EngineConfig ec, const std::function<bool(Engine&)>& boot,
              const std::function<void(Engine&)>& perFrame) {
    SdlSession sdl;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as fingers only
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("no window system: ") + SDL_GetError());
        return kExitStartFailed;
    }
    sdl.ok = true;
    // Hidden until the mode is chosen: the saved choice is known only once the engine has its settings.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    sdl.window = SDL_CreateWindow("Emberwake", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, config.width), std::max(1, config.height), flags);
    if (!sdl.window) {
        Log::Error(std::string("window could not be created: ") + SDL_GetError());
        return kExitStartFailed;
    }
    auto renderer = SdlRenderer::ForWindow(sdl.window, false);
    if (!renderer)
        return kExitStartFailed;
    PinGraphicsDrivers();
    // The engine takes ownership of the renderer below; this plain pointer stays usable for as
    // long as the engine lives.
    SdlRenderer* sdlRenderer = renderer.get();
    // The renderer's output is measured in pixels and can exceed the window size on a high-DPI
    // display: a 1280 wide window at double density gives 2560.
    ec.screenWidth = std::max(1, sdlRenderer->OutputWidth());
    ec.screenHeight = std::max(1, sdlRenderer->OutputHeight());
    SdlWindow display(sdl.window, sdlRenderer->Raw());

    LogicClock clock;
    ClockScope scope(clock);
    SdlEvents events;
    int code = 0;
    bool started = Survive("start-up", [&] {
        Engine engine(ec, std::move(renderer));
        engine.AttachDisplay(&display);
        engine.SetFullscreen(StartsFullscreen(config, engine));
        display.Show();
        // Measured again because the chosen mode may have changed the size, and the window system
        // decides what it really is.
        PixelSize shown = display.Size();
        engine.SetScreenSize(shown.width, shown.height);
        engine.GetOrAddSystem<AudioSystem>().OpenDevice();  // silent, with one warning, when there is none
        if (!Boot(engine, boot)) {
            code = kExitStartFailed;
            return;
        }
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        // Taken after boot, so loading time is not counted as time to catch up on.
        Uint64 last = SDL_GetPerformanceCounter();
        double accumulator = 0.0;
        int64_t frames = 0;
        // Minus one marks that nothing was applied yet, so a vSyncCount of zero or more is passed
        // to SDL on the first pass.
        int vsync = -1;
        bool running = true;
        bool crashed = false;
        while (running) {
            if (engine.vSyncCount != vsync) {
                vsync = engine.vSyncCount;
                SDL_RenderSetVSync(sdlRenderer->Raw(), vsync > 0 ? 1 : 0);
            }
            Uint64 now = SDL_GetPerformanceCounter();
            accumulator += static_cast<double>(now - last) / freq;
            last = now;
            if (!Survive("input", [&] { running = events.Poll(engine, sdl.window, sdlRenderer->Raw()); }))
                crashed = true;
            // While paused, input is still polled and the picture still drawn, but no logic step
            // runs and the clock stands still.
            bool paused = !engine.runInBackground && !engine.Focused();
            int steps = 0;
            // Spends banked time in whole steps and keeps the remainder. After 40 ms, two steps of
            // 16.7 ms run and about 6.7 ms carry over. After a stall of one second, 8 steps run
            // and the fmod below leaves only a fraction of a step, as it does during a pause, so
            // regaining focus causes no burst.
            while (running && !crashed && !paused && accumulator >= Engine::kLogicStep &&
                   steps < kMaxLogicFramesPerDisplayFrame) {
                accumulator -= Engine::kLogicStep;
                clock.Advance(Engine::kLogicStep);
                if (!Survive("frame", [&] { LogicFrame(engine, perFrame); }))
                    crashed = true;
                ++steps;
                ++frames;
                // Checked after every step, so the frame limit is exact even when several steps
                // share one display frame.
                if (engine.QuitRequested() || (config.frames > 0 && frames >= config.frames))
                    running = false;
            }
            // Far behind (a stall, a debugger): drop the backlog rather than spiral.
            if (steps == kMaxLogicFramesPerDisplayFrame || paused)
                accumulator = std::fmod(accumulator, Engine::kLogicStep);
            if (crashed)
                break;
            engine.Render();
            // Taken on the last pass, after rendering but before Present, because SDL treats the
            // back buffer's contents as invalid once presented.
            if (!running && !config.screenshot.empty())
                engine.GetRenderer().SaveScreenshot(config.screenshot);
            engine.GetRenderer().Present();
            // Without vsync the loop limits itself. At a target of 30 the budget is 33.3 ms; if
            // input, steps and drawing took 10 ms, it sleeps 23 ms, the fraction being cut off.
            if (vsync <= 0 && engine.targetFrameRate > 0) {
                double budget = 1.0 / engine.targetFrameRate;
                double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
                if (spent < budget)
                    SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
            }
        }
        code = crashed ? kExitCrashed : engine.QuitRequested() ? engine.ExitCode() : 0;
    });
    return started ? code : kExitCrashed;
}

}  // namespace

int RunApp(const AppConfig& config, std::function<bool(Engine&)> boot,
           std::function<void(Engine&)> perFrame) {
    // Set first, so a warning from DataDir below already goes to the file.
    if (!config.logFile.empty())
        Log::SetFile(config.logFile);
    EngineConfig ec;
    // At least one pixel each way. The window loop later replaces both values with the renderer's
    // real output size.
    ec.screenWidth = std::max(1, config.width);
    ec.screenHeight = std::max(1, config.height);
    ec.headless = config.headless;
    ec.contentDir = ContentDir(config);
    ec.dataDir = DataDir(config);
    ec.hostScript = config.hostScript;
    ec.scriptedAdverts = config.scriptedAdverts;
    return config.headless ? RunHeadless(config, std::move(ec), boot, perFrame)
                           : RunWindow(config, std::move(ec), boot, perFrame);
}

}  // namespace engine
