#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateCache.h"

namespace Game {

struct PrefabPoolSettings {
    int preloadAmount = 0;
    int cullAbove = 0;
    float cullDelay = 15.f;  // seconds a spare instance above cullAbove survives
    // How many instances the template keeps: past it the pool still makes one for a spawn, and
    // destroys instances as they come home until it is back at the limit.
    int limitAmount = 0;
    bool limitInstances = false;
    bool cullDespawned = true;
};

// The instances of one template: handed out (oldest first) and spare.
class PrefabPool {
  public:
    PrefabPool(std::string name, engine::TemplateDocument document, PrefabPoolSettings settings)
        : name(std::move(name)), document(std::move(document)), settings(settings) {}

    const std::string name;
    const engine::TemplateDocument document;
    PrefabPoolSettings settings;
    std::deque<engine::Ref<engine::SceneObject>> spawned;
    std::vector<engine::Ref<engine::SceneObject>> despawned;
    bool cullPending = false;
    // The template went past its limit once: said once, not at every spawn.
    bool warnedGrowth = false;

    size_t TotalCount() const { return spawned.size() + despawned.size(); }
    // Whether the template holds as many instances as it keeps, or more.
    bool AtLimit() const {
        return settings.limitInstances && static_cast<int>(TotalCount()) >= settings.limitAmount;
    }
    // Drops the instances destroyed by someone else.
    void Prune();
};

// A named pool of scene objects on its own scene object: per-template pre-load, soft limits, and
// delayed culling of spare instances. A spawn is never refused and an instance handed out is never
// taken back: whoever holds it (an entity, a weapon's projectile list) may still be using it.
class SpawnPool : public engine::Component {
  public:
    // Makes the template's sub-pool and pre-loads it; an existing one of that name is returned as is.
    PrefabPool* AddPrefabPool(const std::string& name, engine::TemplateDocument document,
                              const PrefabPoolSettings& settings);
    PrefabPool* FindPrefabPool(const std::string& name) const;
    // An active instance: a spare one, else a new one (past the limit when every instance is held).
    // None (logged) only when the template is unknown or cannot be instantiated.
    engine::SceneObject* Spawn(const std::string& name);
    // Makes the instance inactive and spare, under `parent` if one is given; an instance coming home
    // to a template past its limit is destroyed instead. False if not ours.
    bool Despawn(engine::SceneObject& instance, engine::Transform* parent = nullptr);
    void DespawnAll();
    bool IsSpawned(const engine::SceneObject& instance) const;
    // Culls spare instances above cullAbove after cullDelay seconds.
    void StartCull(const std::string& name);
    // Destroys every spare instance of the template now.
    void CullAllNow(const std::string& name);
    // Forgets every template (instances handed out stay where they are).
    void RemovePrefabPools();
    const std::vector<std::unique_ptr<PrefabPool>>& PrefabPools() const { return prefabPools_; }

  private:
    engine::SceneObject* MakeInstance(PrefabPool& pool);
    PrefabPool* PoolOf(const engine::SceneObject& instance) const;
    engine::Routine CullLater(std::string name);

    std::vector<std::unique_ptr<PrefabPool>> prefabPools_;
};

}  // namespace Game
