#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/GlobalEnum.h"
#include "core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "world/Assets.h"
#include "world/IView.h"
#include "world/SpawnPool.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Injection {
class Context;
}

namespace Game {

class LoaderAssetMgr;

struct PoolInitParam {
    int PreloadAmount = 0;
    int CullAbove = 0;
    int LimitAmount = 0;
    bool LimitInstance = true;
    float DelayTime = 15.f;
};

// The world's object pools, one per pool type, with one sub-pool per view template. A template loads
// on its first spawn; callers that ask meanwhile wait for that one load. A view handed out is recorded
// until DeSpawn, which disposes it before it goes back.
class PoolMgr : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    PoolMgr();
    ~PoolMgr() override;

    void InjectFields(Injection::Injector& injector) override;
    // The pool of that type; an existing one keeps its first parameters.
    SpawnPool* CreatePool(GlobalEnum::PoolType poolType, const PoolInitParam& param);
    SpawnPool* GetPool(GlobalEnum::PoolType poolType) const;
    const PoolInitParam* GetPoolParam(GlobalEnum::PoolType poolType) const;
    size_t PoolCount() const { return poolParamMap.size(); }

    // Calls back with a view of class T from the template `viewName`: at once when the template is
    // loaded, else when it arrives; with none only when it cannot load. A template whose instances
    // are all held makes one more past its limit (see SpawnPool).
    // Nothing is called for a pool type that was never created, or once the manager is disposed.
    template <class T>
    void Spawn(GlobalEnum::PoolType poolType, const std::string& viewName, std::function<void(T*)> callBack,
               engine::SceneObject* parent = nullptr, bool active = true,
               std::optional<PoolInitParam> poolInitParam = std::nullopt, bool isPreload = false) {
        static_assert(std::is_base_of_v<IView, T> && std::is_base_of_v<engine::Component, T>,
                      "pools hand out views");
        SpawnRaw(
            poolType, viewName,
            [this, viewName, poolType, cb = std::move(callBack)](engine::SceneObject* obj) {
                T* view = obj ? obj->GetComponent<T>() : nullptr;
                if (obj && !view) {
                    engine::Log::Error("template " + viewName + " has no view of the asked class");
                    if (SpawnPool* pool = GetPool(poolType))
                        pool->Despawn(*obj);
                }
                if (view)
                    Record(view, *obj, poolType);
                if (cb)
                    cb(view);
            },
            parent, active, poolInitParam, isPreload);
    }

    // Makes the sub-pool of a loaded template.
    void SetupTemplate(GlobalEnum::PoolType poolType, const TemplateAsset& asset, int preloadAmount,
                       int maxLimit, int cullAbove, bool limitInstance, float delayTime);
    void DeSpawn(IView* view, bool reParent);
    void DeSpawnAll(GlobalEnum::PoolType poolType);
    void ClearPool(GlobalEnum::PoolType poolType, const std::string& viewName);
    void CullPool(GlobalEnum::PoolType poolType, const std::string& viewName);
    void ChangePool(GlobalEnum::PoolType poolType, const std::string& viewName, const PoolInitParam& param);
    // Whether this view is handed out by the manager and not yet returned.
    bool IsHandedOut(const IView* view) const { return view2TransMap.count(view) > 0; }
    bool HasTemplate(const std::string& viewName) const { return templateMap.count(viewName) > 0; }
    void Dispose() override;

  private:
    using ObjectCallback = std::function<void(engine::SceneObject*)>;
    struct Waiting {
        GlobalEnum::PoolType poolType;
        std::vector<ObjectCallback> callbacks;
        engine::Ref<engine::SceneObject> parent;
        bool hasParent = false;
        bool active = true;
        bool isPreload = false;
        std::optional<PoolInitParam> param;
    };

    void SpawnRaw(GlobalEnum::PoolType poolType, const std::string& viewName, ObjectCallback cb,
                  engine::SceneObject* parent, bool active, std::optional<PoolInitParam> param,
                  bool isPreload);
    void OnTemplateLoaded(const std::string& viewName, AssetPtr<TemplateAsset> asset);
    engine::SceneObject* HandOut(GlobalEnum::PoolType poolType, const std::string& viewName,
                                 engine::SceneObject* parent, bool active, bool isPreload);
    template <class T>
    void Record(T* view, engine::SceneObject& obj, GlobalEnum::PoolType poolType) {
        IView* v = view;
        view2TransMap[v] = engine::Ref<engine::SceneObject>(&obj);
        view2Pool[v] = poolType;
        if (!injector && context)
            injector = std::make_unique<Injection::Injector>(*context);
        if (injector)
            injector->Inject(view);
    }

    LoaderAssetMgr* loaderAssetMgr = nullptr;
    Injection::Context* context = nullptr;
    std::map<GlobalEnum::PoolType, engine::Ref<SpawnPool>> poolMap;
    std::unordered_map<const IView*, engine::Ref<engine::SceneObject>> view2TransMap;
    std::unordered_map<const IView*, GlobalEnum::PoolType> view2Pool;
    std::map<std::string, GlobalEnum::PoolType> templateMap;
    std::map<std::string, Waiting> waittingLoadMap;
    std::map<GlobalEnum::PoolType, PoolInitParam> poolParamMap;
    std::unique_ptr<Injection::Injector> injector;
    std::shared_ptr<bool> alive_;
};

}  // namespace Game
