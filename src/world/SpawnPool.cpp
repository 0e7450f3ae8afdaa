/*
 * Hands out scene objects made from templates and takes them back for reuse. Each template has its
 * own PrefabPool, found by name, with one list for instances in use and one for spares; Spawn and
 * Despawn move instances between them, and create or destroy one when the spares or the limit call
 * for it. The lists refer to objects that other code may destroy, so Prune runs before a spare is
 * taken or culled. A template has to be added before it can be spawned.
 */
#include "world/SpawnPool.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/templates/TemplateBuilder.h"

namespace Game {

// Both lists are cleaned because TotalCount adds them up: dead entries would make AtLimit true too
// early.
void PrefabPool::Prune() {
    std::erase_if(spawned, [](auto& r) { return !r.GetLive(); });
    std::erase_if(despawned, [](auto& r) { return !r.GetLive(); });
}

PrefabPool* SpawnPool::AddPrefabPool(const std::string& name, engine::TemplateDocument document,
                                     const PrefabPoolSettings& settings) {
    if (PrefabPool* existing = FindPrefabPool(name))
        return existing;
    if (!document) {
        engine::Log::Error("pool " + Name() + ": template " + name + " has no document");
        return nullptr;
    }
    PrefabPoolSettings sane = settings;
    if (sane.preloadAmount < 0 || sane.cullAbove < 0 || sane.limitAmount < 0) {
        engine::Log::Warning("pool " + Name() + ": template " + name +
                             " was given a negative size; taken as 0");
        sane.preloadAmount = std::max(sane.preloadAmount, 0);
        sane.cullAbove = std::max(sane.cullAbove, 0);
        sane.limitAmount = std::max(sane.limitAmount, 0);
    }
    auto pool = std::make_unique<PrefabPool>(name, std::move(document), sane);
    PrefabPool* p = pool.get();
    prefabPools_.push_back(std::move(pool));
    // A pool never pre-loads past its limit: a preload of 10 with a limit of 4 makes 4. The limit
    // counts only when limitInstances is set.
    int preload = sane.preloadAmount;
    if (sane.limitInstances)
        preload = std::min(preload, sane.limitAmount);
    for (int i = 0; i < preload; ++i) {
        engine::SceneObject* obj = MakeInstance(*p);
        // A failed instance ends the pre-load but not the pool, which is still returned with the
        // spares made so far.
        if (!obj)
            break;
        obj->SetActive(false);
        // MakeInstance has just appended the object to the spawned list, so the last entry is this
        // one; it moves to the spares without ever being handed out.
        p->spawned.pop_back();
        p->despawned.emplace_back(obj);
    }
    return p;
}

PrefabPool* SpawnPool::FindPrefabPool(const std::string& name) const {
    for (auto& p : prefabPools_)
        if (p->name == name)
            return p.get();
    return nullptr;
}

engine::SceneObject* SpawnPool::MakeInstance(PrefabPool& pool) {
    engine::SceneObject* obj = engine::Instantiate(*pool.document, pool.name, &GetObject());
    if (!obj) {
        engine::Log::Error("pool " + Name() + ": cannot make an instance of " + pool.name);
        return nullptr;
    }
    obj->SetName(pool.name);
    pool.spawned.emplace_back(obj);
    return obj;
}

engine::SceneObject* SpawnPool::Spawn(const std::string& name) {
    PrefabPool* pool = FindPrefabPool(name);
    if (!pool) {
        engine::Log::Error("pool " + Name() + " has no template " + name);
        return nullptr;
    }
    // Dead references must go first, since the spare taken below is used without a null check. It
    // comes from the back, the one returned last, while culling removes from the front.
    pool->Prune();
    if (!pool->despawned.empty()) {
        engine::SceneObject* obj = pool->despawned.back().Get();
        pool->despawned.pop_back();
        pool->spawned.emplace_back(obj);
        obj->SetActive(true);
        return obj;
    }
    // The limit is soft: going past it only logs, once per pool, and the instance is made anyway.
    if (pool->AtLimit() && !pool->warnedGrowth) {
        pool->warnedGrowth = true;
        engine::Log::Warning("pool " + Name() + ": " + name + " grows past its limit of " +
                             std::to_string(pool->settings.limitAmount));
    }
    return MakeInstance(*pool);
}

PrefabPool* SpawnPool::PoolOf(const engine::SceneObject& instance) const {
    for (auto& p : prefabPools_) {
        for (auto& r : p->spawned)
            if (r.Get() == &instance)
                return p.get();
        for (auto& r : p->despawned)
            if (r.Get() == &instance)
                return p.get();
    }
    return nullptr;
}

bool SpawnPool::IsSpawned(const engine::SceneObject& instance) const {
    for (auto& p : prefabPools_)
        for (auto& r : p->spawned)
            if (r.Get() == &instance)
                return true;
    return false;
}

bool SpawnPool::Despawn(engine::SceneObject& instance, engine::Transform* parent) {
    PrefabPool* pool = PoolOf(instance);
    if (!pool)
        return false;
    auto it = std::find_if(pool->spawned.begin(), pool->spawned.end(),
                           [&](auto& r) { return r.Get() == &instance; });
    // Refusing an instance that is already spare keeps it from being listed twice, which would let
    // two later spawns hand out the same object.
    if (it == pool->spawned.end())
        return false;  // already spare
    // Removed before the limit check, so the count covers only the other instances. With a limit
    // of 5 and 6 in use, 5 remain and this one is destroyed; with 5 in use, 4 remain and it
    // becomes spare.
    pool->spawned.erase(it);
    instance.SetActive(false);
    if (pool->AtLimit()) {
        // One more than the template keeps: this one goes, and the pool shrinks back to its limit.
        engine::SceneObject::Destroy(instance);
        return true;
    }
    pool->despawned.emplace_back(&instance);
    if (parent)
        instance.GetTransform().SetParent(parent, false);
    if (pool->settings.cullDespawned && static_cast<int>(pool->despawned.size()) > pool->settings.cullAbove)
        StartCull(pool->name);
    return true;
}

void SpawnPool::DespawnAll() {
    for (auto& p : prefabPools_) {
        // Works on a copy, because Despawn erases from the pool's own list and would upset the
        // loop over it.
        auto spawned = p->spawned;
        for (auto& r : spawned)
            if (engine::SceneObject* o = r.GetLive())
                Despawn(*o, &GetTransform());
    }
}

void SpawnPool::StartCull(const std::string& name) {
    PrefabPool* pool = FindPrefabPool(name);
    // One cull at a time per template: spares returned during the wait are handled by the pass
    // already pending, and its delay is not restarted.
    if (!pool || pool->cullPending)
        return;
    pool->cullPending = true;
    StartRoutine(CullLater(name));
}

// The name is taken by value because the coroutine goes on after StartCull has returned, when a
// reference could dangle.
engine::Routine SpawnPool::CullLater(std::string name) {
    PrefabPool* pool = FindPrefabPool(name);
    if (!pool)
        co_return;
    co_await engine::WaitSeconds{pool->settings.cullDelay};
    // Looked up again because the pools may have been removed during the wait, leaving the earlier
    // pointer dangling.
    pool = FindPrefabPool(name);
    if (!pool)
        co_return;
    pool->cullPending = false;
    // Leaves at most cullAbove spares: with 5 spare and cullAbove 3, the two at the front are
    // destroyed. Pruning first makes sure each reference followed here is live.
    pool->Prune();
    // The oldest spare instances go first.
    while (!pool->despawned.empty() && static_cast<int>(pool->despawned.size()) > pool->settings.cullAbove) {
        engine::SceneObject::Destroy(*pool->despawned.front().Get());
        pool->despawned.erase(pool->despawned.begin());
    }
}

// Ignores cullAbove and leaves instances in use alone. A cull still pending simply finds fewer
// spares later.
void SpawnPool::CullAllNow(const std::string& name) {
    PrefabPool* pool = FindPrefabPool(name);
    if (!pool)
        return;
    pool->Prune();
    for (auto& r : pool->despawned)
        engine::SceneObject::Destroy(*r.Get());
    pool->despawned.clear();
}

// Pointers from AddPrefabPool and FindPrefabPool dangle after this. Instances still in use are no
// longer known, so Despawn returns false for them.
void SpawnPool::RemovePrefabPools() {
    prefabPools_.clear();
}

}  // namespace Game
