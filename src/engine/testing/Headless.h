#pragma once

#include <SDL_scancode.h>

#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"

namespace engine {
class SceneObject;
}

namespace engine::testing {

struct HeadlessOptions {
    int width = 1920;
    int height = 1080;
    std::filesystem::path contentDir = EMBERWAKE_SOURCE_CONTENT_DIR;
    std::unique_ptr<Renderer> renderer;  // null: draws nothing
    int64_t utcStart = 1767225600;       // 2026-01-01 00:00:00 UTC
    bool registerEngineComponents = true;
};

// A headless engine for tests: a manual clock installed for its life, a fresh data directory removed
// afterwards, the engine's components registered, and `log` capturing every line from the start.
// Input helpers queue raw events; they take effect in the next frame that runs.
class Headless {
  public:
    Headless();
    explicit Headless(HeadlessOptions options);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    LogCapture log;

    Engine& GetEngine() { return *engine_; }
    Input& GetInput() { return engine_->GetInput(); }
    ManualClock& GetClock() { return clock_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    void SetScreenSize(int w, int h) { engine_->SetScreenSize(w, h); }

    // Each frame: the clock moves one logic step, then the engine steps.
    void RunFrames(int n = 1);
    // As many frames as `seconds` take at the logic rate (rounded to the nearest frame).
    void RunSeconds(double seconds);
    // Moves the clock without running frames (time passing while the game is away).
    void AdvanceClock(double seconds) { clock_.Advance(seconds); }
    void Render() { engine_->Render(); }

    // Pointer down in one frame and up in the next, at screen pixels (runs the two frames).
    void Click(float x, float y, PointerId pointer = kMousePointer);
    // Clicks the centre of the object's RectTransform; false (logged) when it has none.
    bool ClickObject(SceneObject& object);
    void PointerDown(float x, float y, PointerId pointer = kMousePointer);
    void PointerMove(float x, float y, PointerId pointer = kMousePointer);
    void PointerUp(float x, float y, PointerId pointer = kMousePointer);
    void PressKey(SDL_Scancode sc) { GetInput().PushKey(sc, true); }
    void ReleaseKey(SDL_Scancode sc) { GetInput().PushKey(sc, false); }
    void SetStick(float x, float y) { GetInput().PushStick(x, y); }
    void SetFocus(bool focused) { GetInput().PushFocus(focused); }

  private:
    Clock* previousClock_;
    ManualClock clock_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
