/*
 * Runs the engine's logic frame and owns the subsystems taking part in it. Step sets the order:
 * input and host, fixed steps, starts and updates, routines, systems, late updates, then destroys
 * and scene loading. Components sit in parallel lists, and one that leaves a list leaves a null
 * slot behind, so index loops stay valid while callbacks add or remove components.
 * CompactComponents closes those gaps once the loops are over, and FlushDestroys carries out the
 * queued destroys.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/Display.h"
#include "engine/core/Guard.h"
#include "engine/host/Host.h"
#include "engine/host/InstallId.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Settings.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Engine* g_engine = nullptr;
// The largest size_t, so it fails the slot range test in Untrack without a check of its own.
constexpr size_t kUntracked = static_cast<size_t>(-1);

// The failure text of one component callback, built only when the callback threw.
auto Where(const char* what, Component& c) {
    // The component is held by reference, so the text has to be built while it still exists.
    return [what, &c] { return std::string(what) + " of " + c.TypeName() + " on " + c.GetObject().Path(); };
}

}  // namespace

// IsActiveAndEnabled without the call, for the loops that ask it of every component every frame.
inline bool Engine::Runs(const Component& c) {
    return c.enabled_ && c.owner_ && !c.IsDestroyed() && c.owner_->activeInHierarchy_;
}

Engine::Engine(EngineConfig config, std::unique_ptr<Renderer> renderer)
    : config_(std::move(config)), screenWidth_(config_.screenWidth), screenHeight_(config_.screenHeight) {
    // Checked before g_engine is written: a constructor that throws runs no destructor, so the
    // first engine stays registered.
    if (g_engine)
        throw std::logic_error("only one engine may exist at a time");
    g_engine = this;
    // A null renderer is replaced here, so Render can use renderer_ without a check.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    settings_ = std::make_unique<Settings>(config_.dataDir);
    settings_->Load();
    registry_ = std::make_unique<ComponentRegistry>();
    input_ = std::make_unique<Input>();
    ui_ = std::make_unique<UiSystem>();
    scenes_ = std::make_unique<SceneManager>();
    scenes_->SetContentDir(config_.contentDir);
    // The install id source set below keeps a raw pointer to the settings, so the host must be
    // destroyed before them, as the destructor does.
    host_ = std::make_unique<Host>(config_);
    // Asked for lazily: an engine that never calls the host leaves the settings untouched.
    host_->Bridge().SetInstallIdSource([settings = settings_.get()] { return InstallId::Get(*settings); });
}

Engine::~Engine() {
    // Objects go first, while every subsystem they may call in OnDestroy still exists.
    Guarded("scene teardown", [&] { scenes_->UnloadAll(); });
    // Runs what OnDestroy callbacks queued during the unload, while the scene manager still
    // exists.
    FlushDestroys();
    routines_.Clear();
    scenes_.reset();
    // After the objects: their OnDestroy may still release host handlers.
    host_.reset();
    // Systems may hold engine resources (physics bodies) that the objects above released.
    systems_.clear();
    ui_.reset();
    for (auto& list : lists_)
        list.clear();
    // Cleared last, so the teardown above can still use Engine::Get(). The members destroyed after
    // this body, such as the settings and the renderer, find TryGet() null.
    g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine)
        throw std::logic_error("no engine");
    return *g_engine;
}

Engine* Engine::TryGet() {
    return g_engine;
}

void Engine::SetScreenSize(int w, int h) {
    // Neither side drops below 1: a window reporting 0 x 0 is stored as 1 x 1.
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
}

void Engine::SetFullscreen(bool on) {
    fullscreen_ = on;
    if (!display_)
        return;
    display_->SetFullscreen(on);
    PixelSize s = display_->Size();
    SetScreenSize(s.width, s.height);
}

void Engine::Quit(int exitCode) {
    // Only raises a flag: the frame in progress still runs to its end, and a later call replaces
    // the exit code.
    quit_ = true;
    exitCode_ = exitCode;
}

void Engine::Step() {
    ++frameCount_;
    // The step is fixed, whatever the real time passed. At time scale 0.5 deltaTime_ is 1/120 s;
    // at 0 it is 0 and Time() stands still while UnscaledTime() goes on.
    unscaledDeltaTime_ = static_cast<float>(kLogicStep);
    deltaTime_ = static_cast<float>(kLogicStep * timeScale_);
    unscaledTime_ += kLogicStep;
    time_ += kLogicStep * timeScale_;

    input_->BeginFrame();
    for (bool focused : input_->TakeFocusChanges())
        DispatchFocus(focused);
    Guarded("ui input", [&] { ui_->ProcessInput(*input_); });
    // Host callbacks and advert reports reach the game at one point of the frame, before its updates.
    Guarded("host", [&] { host_->Frame(unscaledDeltaTime_); });
    RunFixedSteps();
    RunStartsAndUpdates();
    routines_.Run();
    // Index loop: a system may add another on first use.
    for (size_t i = 0; i < systems_.size(); ++i)
        Guarded("frame update of a subsystem",
                [&] { systems_[i]->FrameUpdate(deltaTime_, unscaledDeltaTime_); });
    RunLateUpdates();
    // Destroys queued during the frame finish before scenes change; the second flush takes those
    // queued by the scene change itself.
    FlushDestroys();
    Guarded("scene loading", [&] { scenes_->EndOfFrame(); });
    FlushDestroys();
    for (size_t i = 0; i < systems_.size(); ++i)
        Guarded("end of frame of a subsystem", [&] { systems_[i]->EndOfFrame(); });
    // Moves components to other slots, so it must stay after every loop that walks the lists by
    // index.
    CompactComponents();
    input_->EndFrame();
}

void Engine::Render() {
    Guarded("render", [&] { renderer_->Render(*this); });
}

void Engine::DispatchFocus(bool focused) {
    // Set before the callbacks, so that Focused() already gives them the new value.
    focused_ = focused;
    auto& all = lists_[kAll];
    // The count is fixed first: components added by a callback are not told of this change.
    size_t n = all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = all[i];
        if (c && c->awoken_ && c->IsActiveAndEnabled())
            Guarded(Where("OnApplicationFocus", *c), [&] { c->OnApplicationFocus(focused); });
    }
}

// The slot must hold a component, as it is dereferenced unchecked. Writing null instead of erasing
// keeps the other components' trackIndex_ and any running loop's index right.
void Engine::Drop(size_t list, size_t slot) {
    Component* c = lists_[list][slot];
    lists_[list][slot] = nullptr;
    c->trackIndex_[list] = kUntracked;
    ++holes_[list];
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += kLogicStep * timeScale_;
    auto& fixed = lists_[kFixedUpdates];
    // At time scale 1 a frame adds 0.01667 s, so the first frame runs no step and six frames run
    // five. The tolerance keeps a sum that rounding left just under 0.02 from slipping to the next
    // frame.
    while (fixedAccumulator_ >= kFixedStep - 1e-9) {
        fixedAccumulator_ -= kFixedStep;
        size_t n = fixed.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixed[i];
            if (!c)
                continue;
            // A bit in defaults_ takes the component off this list, while one in skipped_ only
            // passes over the call and keeps the slot.
            if (c->defaults_ & Component::kDefaultFixedUpdate)
                Drop(kFixedUpdates, i);
            else if (c->started_ && !(c->skipped_ & Component::kDefaultFixedUpdate) && Runs(*c))
                Guarded(Where("FixedUpdate", *c), [&] { c->FixedUpdate(); });
        }
        float dt = static_cast<float>(kFixedStep);
        for (size_t i = 0; i < systems_.size(); ++i)
            Guarded("fixed step of a subsystem", [&] { systems_[i]->FixedStep(dt); });
    }
}

void Engine::RunStartsAndUpdates() {
    // Starts first, including components added by other Starts; then Updates of the started ones.
    auto& toStart = lists_[kToStart];
    // The size is read again on each turn, which is how components added by a Start get theirs in
    // the same frame.
    for (size_t i = 0; i < toStart.size(); ++i) {
        Component* c = toStart[i];
        // A component that is inactive or not yet awoken keeps its slot and is asked again next
        // frame.
        if (c && c->awoken_ && Runs(*c)) {
            // Marked and dropped before the call, so a Start that throws is not run a second time.
            c->started_ = true;
            Drop(kToStart, i);
            Guarded(Where("Start", *c), [&] { c->Start(); });
        }
    }
    auto& updates = lists_[kUpdates];
    // Counted after the starts, so components they added and started also get their first Update
    // now.
    size_t n = updates.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updates[i];
        if (!c)
            continue;
        if (c->defaults_ & Component::kDefaultUpdate)
            Drop(kUpdates, i);
        else if (c->started_ && !(c->skipped_ & Component::kDefaultUpdate) && Runs(*c))
            Guarded(Where("Update", *c), [&] { c->Update(); });
    }
}

void Engine::RunLateUpdates() {
    auto& late = lists_[kLateUpdates];
    // Components added during Update are counted here, but the started_ test holds them back until
    // their Start has run.
    size_t n = late.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = late[i];
        if (!c)
            continue;
        if (c->defaults_ & Component::kDefaultLateUpdate)
            Drop(kLateUpdates, i);
        else if (c->started_ && !(c->skipped_ & Component::kDefaultLateUpdate) && Runs(*c))
            Guarded(Where("LateUpdate", *c), [&] { c->LateUpdate(); });
    }
}

// The component must not be tracked already: a second call would add more slots and overwrite the
// indices of the first ones. One that has started stays out of kToStart, so Start is not repeated.
void Engine::Track(Component& c) {
    for (size_t list = 0; list < kLists; ++list) {
        if (list == kToStart && c.started_)
            continue;
        c.trackIndex_[list] = lists_[list].size();
        lists_[list].push_back(&c);
    }
}

void Engine::Untrack(Component& c) {
    for (size_t list = 0; list < kLists; ++list) {
        size_t slot = c.trackIndex_[list];
        // The slot must really hold this component, so a repeated Untrack changes nothing.
        if (slot < lists_[list].size() && lists_[list][slot] == &c)
            Drop(list, slot);
        c.trackIndex_[list] = kUntracked;
    }
}

void Engine::CompactComponents() {
    for (size_t list = 0; list < kLists; ++list) {
        if (holes_[list] == 0)
            continue;  // most frames drop nothing
        holes_[list] = 0;
        auto& items = lists_[list];
        size_t out = 0;
        // Keeps creation order: A, null, B, null, C becomes A, B, C with indices 0, 1, 2.
        for (size_t i = 0; i < items.size(); ++i) {
            if (Component* c = items[i]) {
                c->trackIndex_[list] = out;
                items[out++] = c;
            }
        }
        items.resize(out);
    }
}

void Engine::QueueDestroy(SceneObject& o) {
    destroyObjects_.emplace_back(&o);
}

void Engine::QueueDestroy(Component& c) {
    destroyComponents_.emplace_back(&c);
}

void Engine::FlushDestroys() {
    // OnDestroy callbacks may queue more; run until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is moved out first, because callbacks may append to the member while this
        // batch is walked.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->destroyHandled_)
                continue;
            SceneObject& owner = c->GetObject();
            // Set before any callback, so a component queued twice, or again from its own
            // OnDestroy, is handled once.
            c->destroyHandled_ = true;
            owner.DeactivateComponent(*c);
            if (c->awoken_)
                Guarded(Where("OnDestroy", *c), [&] { c->OnDestroy(); });
            // OnDestroy may have destroyed the component, perhaps with its owner, so the handle is
            // asked again before owner is touched.
            if (Component* still = ref.Get()) {
                auto& list = owner.components_;
                auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == still; });
                if (it != list.end()) {
                    // Taken out of the list before it is deleted at the end of this block, so its
                    // destructor runs with the list already consistent.
                    auto doomed = std::move(*it);
                    list.erase(it);
                }
            }
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get())
                SceneObject::DestroyImmediate(*o);
    }
}

}  // namespace engine
