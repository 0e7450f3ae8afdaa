#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class Clock;
class Component;
class SceneObject;
class SceneManager;
class Input;
class UiSystem;
class Renderer;
class Settings;
class ComponentRegistry;
class Host;
class Display;

struct EngineConfig {
    int screenWidth = 1280;
    int screenHeight = 720;
    bool headless = true;
    std::filesystem::path contentDir;  // shipped data (scenes, prefabs, tables, art)
    std::filesystem::path dataDir;     // the player's persistent data (settings, saves, logs)
    std::filesystem::path hostScript;  // scripted advert outcomes; empty: the default for the mode
    bool scriptedAdverts = false;      // a window run plays scripted adverts too (a bot at the controls)
};

// The hub of the platform layer: time, scenes, components, routines, input, UI, rendering, settings,
// and the host application's stand-in.
// One exists at a time; game code reaches it through Engine::Get().
class Engine {
  public:
    static constexpr double kLogicStep = 1.0 / 60.0;
    static constexpr double kFixedStep = 0.02;
    // The player's choice of fullscreen (1) or a window (0), in the settings store.
    static constexpr const char* kFullscreenSetting = "options.fullscreen";

    Engine(EngineConfig config, std::unique_ptr<Renderer> renderer);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    // One logic frame: input → host callbacks and adverts → fixed steps → Update → routines → tweens →
    // LateUpdate → end of frame.
    void Step();
    // Draws the current frame with the renderer (nothing in headless mode).
    void Render();

    // --- time (engine time moves by kLogicStep × timeScale per frame) ---
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
    int64_t FrameCount() const { return frameCount_; }

    // --- settings the game may set (stored; the window loop reads them) ---
    int targetFrameRate = 60;
    int vSyncCount = 0;
    bool runInBackground = true;

    // --- subsystems ---
    const EngineConfig& Config() const { return config_; }
    SceneManager& Scenes() { return *scenes_; }
    Input& GetInput() { return *input_; }
    UiSystem& Ui() { return *ui_; }
    Renderer& GetRenderer() { return *renderer_; }
    Settings& GetSettings() { return *settings_; }
    ComponentRegistry& Registry() { return *registry_; }
    Host& GetHost() { return *host_; }
    RoutineRunner& Routines() { return routines_; }

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h);
    bool Focused() const { return focused_; }

    // Fullscreen on the desktop, or windowed. The window system may refuse or grant it in part: the
    // screen size is then whatever the window really has. Fullscreen() is what was last asked for.
    // Headless runs keep the flag and nothing else.
    void SetFullscreen(bool on);
    bool Fullscreen() const { return fullscreen_; }
    // The window loop's display (it must outlive its use); null detaches it.
    void AttachDisplay(Display* display) { display_ = display; }

    // The game asks to end the run (the loop stops after this frame).
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quit_; }
    int ExitCode() const { return exitCode_; }

    // --- subsystems that join the frame (physics, tweens, animation, particles) ---
    template <class T>
    T& GetOrAddSystem() {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return *t;
        auto made = std::make_unique<T>();
        T& ref = *made;
        systems_.push_back(std::move(made));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    // --- component bookkeeping, used by SceneObject ---
    void Track(Component& c);
    void Untrack(Component& c);
    void QueueDestroy(SceneObject& o);
    void QueueDestroy(Component& c);
    // Runs the queued destroys now (end of frame, or engine teardown).
    void FlushDestroys();

  private:
    void DispatchFocus(bool focused);
    void RunFixedSteps();
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void CompactComponents();
    static bool Runs(const Component& c);
    // Takes a component out of one list; its slot stays null until the end of the frame.
    void Drop(size_t list, size_t slot);

    // The engine's lists of components, each in creation order: all of them; those still to start;
    // and, per callback, those not yet found at the empty default (which then leave that list).
    static constexpr size_t kAll = 0;
    static constexpr size_t kToStart = 1;
    static constexpr size_t kFixedUpdates = 2;
    static constexpr size_t kUpdates = 3;
    static constexpr size_t kLateUpdates = 4;
    static constexpr size_t kLists = 5;

    EngineConfig config_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Host> host_;
    Display* display_ = nullptr;
    RoutineRunner routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::array<std::vector<Component*>, kLists> lists_;  // dropped slots are null until compaction
    std::array<size_t, kLists> holes_{};                 // null slots in each list
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    float timeScale_ = 1.f;
    int64_t frameCount_ = 0;
    int screenWidth_;
    int screenHeight_;
    bool focused_ = true;
    bool fullscreen_ = false;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
