/*
 * Lends out pooled scene objects and takes them back, loading a view's template when it is first
 * needed. SpawnRaw answers from the pool when templateMap knows the template; otherwise it parks
 * the request in waittingLoadMap until OnTemplateLoaded sets up the sub-pool and answers the
 * waiters through HandOut. CreatePool has to come before a spawn of its type. view2TransMap and
 * view2Pool hold the views that are out, and DeSpawn clears both records. alive_ tells a late load
 * whether the manager is still in use.
 */
#include "world/PoolMgr.h"

#include "core/EnumUtils.h"
#include "core/Tools.h"
#include "engine/core/Guard.h"
#include "world/LoaderAssetMgr.h"
#include "world/ResourcesLoader.h"
#include "world/injection/Context.h"

namespace Game {

namespace {
std::string PoolName(GlobalEnum::PoolType type) {
    return std::string(EnumUtils::GetName(type));
}
}  // namespace

PoolMgr::PoolMgr() : alive_(std::make_shared<bool>(true)) {}
// Returns no views and destroys no pool objects, which is the work of Dispose; dropping alive_
// still keeps a pending load from calling into the dead manager.
PoolMgr::~PoolMgr() = default;

void PoolMgr::InjectFields(Injection::Injector& i) {
    loaderAssetMgr = i.Get<LoaderAssetMgr>();
    context = i.Get<Injection::Context>();
}

SpawnPool* PoolMgr::CreatePool(GlobalEnum::PoolType poolType, const PoolInitParam& param) {
    if (SpawnPool* existing = GetPool(poolType))
        return existing;
    // The parameters can outlive their pool, since GetPool gives none once the pool's object is
    // destroyed. Creating the type again then logs this warning, keeps the old parameters and
    // still makes a new pool below.
    if (!poolParamMap.emplace(poolType, param).second)
        engine::Log::Warning("pool " + PoolName(poolType) + " already exists");
    if (!engine::Engine::TryGet())
        return nullptr;  // rules only: no scene to hold the pool
    engine::SceneObject& obj = engine::SceneObject::Create(PoolName(poolType));
    // The pool's object has to survive scene changes, as its instances are reused across them.
    engine::SceneObject::DontDestroyOnLoad(obj);
    SpawnPool& pool = obj.AddComponent<SpawnPool>();
    poolMap[poolType] = engine::Ref<SpawnPool>(&pool);
    return &pool;
}

// GetLive turns a destroyed pool into null, so callers treat a dead pool like one that was never
// created.
SpawnPool* PoolMgr::GetPool(GlobalEnum::PoolType poolType) const {
    auto it = poolMap.find(poolType);
    return it == poolMap.end() ? nullptr : it->second.GetLive();
}

const PoolInitParam* PoolMgr::GetPoolParam(GlobalEnum::PoolType poolType) const {
    auto it = poolParamMap.find(poolType);
    return it == poolParamMap.end() ? nullptr : &it->second;
}

void PoolMgr::SpawnRaw(GlobalEnum::PoolType poolType, const std::string& viewName, ObjectCallback cb,
                       engine::SceneObject* parent, bool active, std::optional<PoolInitParam> param,
                       bool isPreload) {
    if (!GetPool(poolType)) {
        Tools::Log("没有对象池：" + PoolName(poolType));
        return;
    }
    // The callback runs inside this call, before SpawnRaw returns.
    if (templateMap.count(viewName)) {
        cb(HandOut(poolType, viewName, parent, active, isPreload));
        return;
    }
    if (auto it = waittingLoadMap.find(viewName); it != waittingLoadMap.end()) {
        it->second.callbacks.push_back(std::move(cb));
        return;
    }
    // The entry is filled before the load starts because LoadAsync answers at once when the loader
    // already holds the asset. OnTemplateLoaded then finds and erases this entry during the call,
    // so w must not be used after it.
    Waiting& w = waittingLoadMap[viewName];
    w.poolType = poolType;
    w.callbacks.push_back(std::move(cb));
    w.parent = engine::Ref<engine::SceneObject>(parent);
    w.hasParent = parent != nullptr;
    w.active = active;
    w.isPreload = isPreload;
    w.param = param;
    ResourcesLoader* loader =
        loaderAssetMgr ? loaderAssetMgr->GetLoader(LoaderAssetMgr::LoadType::Resource) : nullptr;
    // Without a loader the request takes the same path as a failed load, so its callback still
    // gets an answer, with null.
    if (!loader) {
        OnTemplateLoaded(viewName, nullptr);
        return;
    }
    // The lambda holds a weak copy and checks it before touching this, since the load can finish
    // after Dispose or after the manager is destroyed.
    std::weak_ptr<bool> alive = alive_;
    loader->LoadAsync<TemplateAsset>(viewName, [this, alive, viewName](AssetPtr<TemplateAsset> asset) {
        if (!alive.expired())
            OnTemplateLoaded(viewName, std::move(asset));
    });
}

void PoolMgr::OnTemplateLoaded(const std::string& viewName, AssetPtr<TemplateAsset> asset) {
    auto it = waittingLoadMap.find(viewName);
    if (it == waittingLoadMap.end())
        return;
    // The entry leaves the map before the callbacks run, so one that spawns the same view again
    // cannot change the list being walked.
    Waiting w = std::move(it->second);
    waittingLoadMap.erase(it);
    // The pool is checked again because its object may have been destroyed during the load.
    if (asset && GetPool(w.poolType)) {
        const PoolInitParam* typeParam = GetPoolParam(w.poolType);
        // Parameters given with the spawn win over those of the pool type, and the struct's
        // defaults come last. A spawn with LimitAmount 8 in a pool created with 20 sets up this
        // template with 8.
        PoolInitParam p = w.param ? *w.param : (typeParam ? *typeParam : PoolInitParam{});
        SetupTemplate(w.poolType, *asset, p.PreloadAmount, p.LimitAmount, p.CullAbove, p.LimitInstance,
                      p.DelayTime);
    }
    bool ready = templateMap.count(viewName) > 0;
    // The parent was the first caller's; if it is gone meanwhile the views go to no parent.
    engine::SceneObject* parent = w.hasParent ? w.parent.GetLive() : nullptr;
    std::weak_ptr<bool> alive = alive_;
    for (auto& cb : w.callbacks) {
        if (alive.expired())
            return;  // a callback ended the world
        // Each waiter gets its own instance; all get null when the template could not be set up.
        engine::SceneObject* obj =
            ready ? HandOut(w.poolType, viewName, parent, w.active, w.isPreload) : nullptr;
        engine::Guarded("spawn callback of " + viewName, [&] { cb(obj); });
    }
}

engine::SceneObject* PoolMgr::HandOut(GlobalEnum::PoolType poolType, const std::string& viewName,
                                      engine::SceneObject* parent, bool active, bool isPreload) {
    SpawnPool* pool = GetPool(poolType);
    engine::SceneObject* obj = pool ? pool->Spawn(viewName) : nullptr;
    if (!obj)
        return nullptr;
    // A preloaded object keeps the active state that the pool gave it; the active argument counts
    // only for real spawns.
    if (!isPreload)
        obj->SetActive(active);
    if (parent)
        Tools::SetParentKeepScale(obj->GetTransform(), &parent->GetTransform());
    return obj;
}

void PoolMgr::SetupTemplate(GlobalEnum::PoolType poolType, const TemplateAsset& asset, int preloadAmount,
                            int maxLimit, int cullAbove, bool limitInstance, float delayTime) {
    SpawnPool* pool = GetPool(poolType);
    if (!pool)
        return;
    std::string name = asset.address;
    // The 7 is the length of "(Clone)", so "Hero(Clone)" is filed as "Hero".
    if (size_t at = name.find("(Clone)"); at != std::string::npos)
        name.erase(at, 7);
    PrefabPoolSettings s;
    s.preloadAmount = preloadAmount;
    s.cullAbove = cullAbove;
    s.cullDelay = delayTime;
    s.limitAmount = maxLimit;
    s.limitInstances = limitInstance;
    s.cullDespawned = true;
    // The name is recorded only when the pool accepted the template, because SpawnRaw and
    // OnTemplateLoaded take an entry in templateMap as leave to hand out instances.
    if (pool->AddPrefabPool(name, asset.document, s))
        templateMap[name] = poolType;
}

void PoolMgr::DeSpawn(IView* view, bool reParent) {
    auto poolIt = view2Pool.find(view);
    if (!view || poolIt == view2Pool.end())
        return;
    // Copied now, since Dispose below may lead to the record being erased.
    GlobalEnum::PoolType type = poolIt->second;
    auto tIt = view2TransMap.find(view);
    if (tIt != view2TransMap.end() && !tIt->second.GetLive()) {
        // Its object went with its scene, and the view with it: only the records are left.
        view2TransMap.erase(tIt);
        view2Pool.erase(poolIt);
        return;
    }
    engine::Guarded("dispose a view", [&] { view->Dispose(); });
    // Dispose runs the view's own code, which can change both maps, so the earlier iterators are
    // not reused. If the object record is gone by now, only the pool record is left to drop.
    tIt = view2TransMap.find(view);
    if (tIt == view2TransMap.end()) {
        view2Pool.erase(view);
        return;
    }
    engine::SceneObject* obj = tIt->second.GetLive();
    view2TransMap.erase(tIt);
    view2Pool.erase(view);
    SpawnPool* pool = GetPool(type);
    if (obj && pool)
        pool->Despawn(*obj, reParent ? &pool->GetTransform() : nullptr);
}

void PoolMgr::DeSpawnAll(GlobalEnum::PoolType poolType) {
    // The views are listed first because DeSpawn erases from view2Pool. A listed view that went
    // back meanwhile does no harm: DeSpawn looks the pointer up before using it.
    std::vector<IView*> views;
    for (auto& [v, t] : view2Pool)
        if (t == poolType)
            views.push_back(const_cast<IView*>(v));
    for (IView* v : views)
        DeSpawn(v, true);
    // Takes back the instances that no view record covers.
    if (SpawnPool* pool = GetPool(poolType))
        pool->DespawnAll();
}

void PoolMgr::ClearPool(GlobalEnum::PoolType poolType, const std::string& viewName) {
    SpawnPool* pool = GetPool(poolType);
    PrefabPool* sub = pool ? pool->FindPrefabPool(viewName) : nullptr;
    if (!sub)
        return;
    // The new threshold and delay stay in the sub-pool after this call; the pool type's stored
    // parameters are not touched.
    sub->settings.cullAbove = 5;
    sub->settings.cullDelay = 3.f;
    pool->StartCull(viewName);
}

void PoolMgr::CullPool(GlobalEnum::PoolType poolType, const std::string& viewName) {
    SpawnPool* pool = GetPool(poolType);
    PrefabPool* sub = pool ? pool->FindPrefabPool(viewName) : nullptr;
    if (!sub)
        return;
    sub->settings.cullAbove = 5;
    sub->settings.cullDelay = 3.f;
    pool->CullAllNow(viewName);
    pool->RemovePrefabPools();
    // Forgets the templates of the whole type, not just viewName, as the removal above names no
    // view. The next spawn of one of them goes through the load and SetupTemplate again.
    std::erase_if(templateMap, [&](auto& kv) { return kv.second == poolType; });
}

void PoolMgr::ChangePool(GlobalEnum::PoolType poolType, const std::string& viewName,
                         const PoolInitParam& param) {
    SpawnPool* pool = GetPool(poolType);
    // Of param only CullAbove is applied; an unknown pool or view changes nothing.
    if (PrefabPool* sub = pool ? pool->FindPrefabPool(viewName) : nullptr)
        sub->settings.cullAbove = param.CullAbove;
}

void PoolMgr::Dispose() {
    // Goes first: a load that ends later is ignored, and an OnTemplateLoaded loop whose callback
    // led here stops before its next waiter.
    alive_.reset();
    for (auto& [type, ref] : poolMap) {
        if (SpawnPool* pool = ref.GetLive()) {
            std::vector<IView*> views;
            for (auto& [v, t] : view2Pool)
                if (t == type)
                    views.push_back(const_cast<IView*>(v));
            // Views are disposed while their objects and the pool still exist; DeSpawn needs
            // poolMap and both view maps, which is why they are cleared only after this loop.
            for (IView* v : views)
                DeSpawn(v, true);
            pool->DespawnAll();
            engine::SceneObject::Destroy(pool->GetObject());
        }
    }
    poolMap.clear();
    view2TransMap.clear();
    view2Pool.clear();
    templateMap.clear();
    waittingLoadMap.clear();
    poolParamMap.clear();
    // The injector was built on the context, so it is released before that pointer is dropped.
    injector.reset();
    loaderAssetMgr = nullptr;
    context = nullptr;
}

}  // namespace Game
