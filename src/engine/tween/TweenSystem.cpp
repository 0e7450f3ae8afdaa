#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// Ids never repeat within the process, so a handle kept across engines finds nothing rather than
// someone else's tween.
uint64_t g_nextId = 1;

}  // namespace

TweenSystem::~TweenSystem() {
    // No callbacks at teardown: the objects they would reach are already gone.
    byId_.clear();
    active_.clear();
}

TweenSystem* TweenSystem::Current() {
    Engine* e = Engine::TryGet();
    return e ? e->FindSystem<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::Acquire() {
    Engine* e = Engine::TryGet();
    if (!e) {
        Log::Error("tween: no engine to run it");
        return nullptr;
    }
    return &e->GetOrAddSystem<TweenSystem>();
}

Tween TweenSystem::Add(std::unique_ptr<TweenCore> core) {
    if (!core)
        return {};
    core->id = g_nextId++;
    core->system = this;
    uint64_t id = core->id;
    byId_[id] = core.get();
    core->ForEachChild([this](TweenCore& c) { byId_[c.id] = &c; });
    active_.push_back(std::move(core));
    return Tween(id);
}

TweenCore* TweenSystem::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::unique_ptr<TweenCore> TweenSystem::Detach(uint64_t id) {
    TweenCore* core = Find(id);
    if (!core || core->parent || core->started || core->killed)
        return nullptr;
    for (auto& slot : active_)
        if (slot.get() == core) {
            // The slot stays (empty) until compaction, so a pass under way keeps its indices.
            return std::move(slot);
        }
    return nullptr;
}

void TweenSystem::Forget(TweenCore& core) {
    byId_.erase(core.id);
    core.ForEachChild([this](TweenCore& c) {
        c.killed = true;
        Forget(c);
    });
}

void TweenSystem::Kill(TweenCore& core, bool fireOnKill) {
    if (core.killed)
        return;
    core.killed = true;
    Forget(core);
    if (fireOnKill)
        core.Fire(core.onKill);
}

void TweenSystem::FrameUpdate(float dt, float unscaledDt) {
    updating_ = true;
    // Tweens added by callbacks during the pass wait for the next frame.
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* core = active_[i].get();
        if (!core || core->killed)
            continue;
        core->Update(core->scaledTime ? dt : unscaledDt);
    }
    updating_ = false;
    Compact();
}

void TweenSystem::EndOfFrame() {
    Compact();
}

void TweenSystem::Compact() {
    if (updating_)
        return;
    std::erase_if(active_, [](const std::unique_ptr<TweenCore>& c) { return !c || c->killed; });
}

int TweenSystem::KillTweens(const void* key, bool complete) {
    if (!key)
        return 0;
    int killed = 0;
    // Index loop: completing one may start others.
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* core = active_[i].get();
        if (!core || core->killed || core->key != key)
            continue;
        ++killed;
        if (complete)
            core->Complete();
        Kill(*core, true);
    }
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* core = active_[i].get();
        if (!core || core->killed)
            continue;
        if (complete)
            core->Complete();
        Kill(*core, true);
    }
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(active_.begin(), active_.end(), [](const auto& c) { return c && !c->killed; }));
}

}  // namespace engine
