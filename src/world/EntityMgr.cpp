/*
 * Takes views as the pool delivers them, builds entities for them and keeps the lookups by guid,
 * view and transform in step. OnView fills the tables before it mediates the entity; RemoveEntity
 * takes the entity out of them before disposing it. A removed entity sits in lingering_ while its
 * view waits, then leaves through ReleaseEntity, which passes it to DeferredFree. Dispose sends
 * whatever is left down the same path before it clears the tables.
 */
#include "world/EntityMgr.h"

#include <cmath>

#include "core/GameEntry.h"
#include "engine/core/Guard.h"
#include "engine/render/Camera.h"
#include "world/DeferredFree.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

// The map is built on first use, so a class may register during static initialisation whatever the
// order of the source files.
std::map<std::string, EntityRegistry::Factory>& EntityRegistry::Factories() {
    static std::map<std::string, Factory> map;
    return map;
}

// An unknown name is logged and gives none; OnView then returns the view to its pool.
std::shared_ptr<EntityBase> EntityRegistry::Create(const std::string& name, int guid) {
    auto& map = Factories();
    auto it = map.find(name);
    if (it == map.end()) {
        engine::Log::Error("no entity class named " + name);
        return nullptr;
    }
    return it->second(guid);
}

EntityMgr::EntityMgr() : alive_(std::make_shared<bool>(true)) {}
EntityMgr::~EntityMgr() = default;

void EntityMgr::InjectFields(Injection::Injector& i) {
    Injectable::InjectFields(i);
    poolMgr = i.GetContext().TryGet<PoolMgr>();
    context = &i.GetContext();
}

void EntityMgr::OnView(ViewBase* view, const std::function<std::shared_ptr<EntityBase>()>& make, int guid,
                       const std::string& resKey, const std::function<void(EntityBase*)>& callBack) {
    if (!view) {
        engine::Log::Error("entity " + std::to_string(guid) + " got no view of " + resKey);
        return;
    }
    if (disposed_ || (stage_ && stage_->StageDisposed()))
        return;  // the battle ended while the template loaded
    // The first entity keeps the guid. A second view for it is sent back and its callBack is not
    // called.
    if (entityMap.count(guid)) {
        engine::Log::Error("entity " + std::to_string(guid) + " already exists; " + resKey + " goes back");
        if (poolMgr)
            poolMgr->DeSpawn(view, true);
        return;
    }
    std::shared_ptr<EntityBase> entity = make ? make() : nullptr;
    if (!entity) {
        if (poolMgr)
            poolMgr->DeSpawn(view, true);
        return;
    }
    // Made with the first view and reused for later ones, until Dispose drops it.
    if (!injector && context)
        injector = std::make_unique<Injection::Injector>(*context);
    if (injector) {
        injector->Inject(entity.get());
        injector->Inject(view);
    }
    EntityBase* e = entity.get();
    entityMap.emplace(guid, std::move(entity));
    // The record starts with an empty handle, so the typed queries skip this entity until Mediate
    // has finished.
    order_.push_back(ViewRecord{ViewRef<ViewBase>(nullptr), view, e});
    // Collect reads cast[i] beside order_[i], so each index must grow and shrink together with
    // order_.
    for (auto& [key, index] : typeIndexes_)
        index->Append(e);
    // Entered before Mediate, so code run from Init or Show can already find the entity by view or
    // guid.
    view2EntityMap[view] = e;
    tran2ViewBase[&view->GetTransform()] = ViewRef<ViewBase>(nullptr);
    e->Mediate(view);
    // The handles are taken after Init, which starts the spawn they refer to.
    order_.back().view = ViewRef<ViewBase>(view);
    tran2ViewBase[&view->GetTransform()] = ViewRef<ViewBase>(view);
    if (callBack)
        callBack(e);
}

EntityBase* EntityMgr::GetEntity(int guid) const {
    auto it = entityMap.find(guid);
    if (it == entityMap.end()) {
        engine::Log::Trace("获取entity失败，没有guid：" + std::to_string(guid) + "的对象");
        return nullptr;
    }
    return it->second.get();
}

EntityBase* EntityMgr::GetEntity(const ViewBase* view) const {
    auto it = view2EntityMap.find(view);
    return it == view2EntityMap.end() ? nullptr : it->second;
}

// Sorted by guid, as entityMap is a std::map; the typed queries follow arrival order instead.
std::vector<EntityBase*> EntityMgr::GetAllEntity() const {
    std::vector<EntityBase*> out;
    out.reserve(entityMap.size());
    for (auto& [guid, e] : entityMap)
        out.push_back(e.get());
    return out;
}

void EntityMgr::RemoveEntity(int guid, bool atOnce) {
    auto it = entityMap.find(guid);
    if (it == entityMap.end()) {
        engine::Log::Trace("删除entity失败，没有guid：" + std::to_string(guid) + "的对象");
        return;
    }
    if (it->second->Disposed())
        return;
    // Ownership moves out and the guid is dropped before Dispose runs, so callbacks during
    // disposal no longer find the entity.
    std::shared_ptr<EntityBase> entity = std::move(it->second);
    entityMap.erase(it);
    auto rec = std::find_if(order_.begin(), order_.end(), [&](auto& r) { return r.entity == entity.get(); });
    if (rec != order_.end()) {
        // Erased by the raw key, which still works when the handle no longer yields a view.
        view2EntityMap.erase(rec->key);
        if (ViewBase* v = rec->view.Get())
            tran2ViewBase.erase(&v->GetTransform());
        for (auto& [key, index] : typeIndexes_)
            index->EraseAt(static_cast<size_t>(rec - order_.begin()));
        order_.erase(rec);
    }
    // Must come before Dispose: with no delay, Dispose reaches ReleaseEntity within the same call,
    // and that searches lingering_.
    lingering_.push_back(entity);
    entity->SetDelayDisPose(!atOnce);
    engine::Guarded("dispose entity " + std::to_string(guid), [&] { entity->Dispose(); });
}

// Called from inside the entity's own DelaiedDispose, so the reference is handed to DeferredFree
// rather than dropped here. An entity not in lingering_ is ignored.
void EntityMgr::ReleaseEntity(EntityBase* entity) {
    auto it = std::find_if(lingering_.begin(), lingering_.end(), [&](auto& p) { return p.get() == entity; });
    if (it == lingering_.end())
        return;
    DeferredFree::Later(std::move(*it));
    lingering_.erase(it);
}

ViewBase* EntityMgr::GetViewByTrans(const engine::Transform* t) const {
    auto it = tran2ViewBase.find(t);
    return it == tran2ViewBase.end() ? nullptr : it->second.Get();
}

void EntityMgr::RegisterTrans2View(const engine::Transform* t, ViewBase* view) {
    if (t && view)
        tran2ViewBase[t] = ViewRef<ViewBase>(view);
}

engine::Rect EntityMgr::ScreenRect() const {
    if (engine::Camera* cam = engine::Camera::Main())
        return cam->VisibleWorldRect();
    // With hw 4 and hh 3 the result is x -4, y -3, width 8, height 6.
    float hw = GameEntry::ScreenRatio * Tools::kHalfViewWidth;
    float hh = Tools::kHalfViewHeight;
    return {-hw, -hh, 2.f * hw, 2.f * hh};
}

bool EntityMgr::IsInScreen(engine::Vec3 p) const {
    return InRect(ScreenRect(), p);
}

// For x -4 and width 8 the centre is 0 and the half width 4, so p.x = 4 is inside and 4.1 is not.
bool EntityMgr::InRect(const engine::Rect& r, engine::Vec3 p) {
    const engine::Vec2 c = r.Center();
    // Edges count as inside; measured from the centre so both edges round alike.
    return std::fabs(p.x - c.x) <= r.w * 0.5f && std::fabs(p.y - c.y) <= r.h * 0.5f;
}

// As EntityBase::InScreen with the screen worked out once.
bool EntityMgr::OnScreen(const engine::Rect& r, const ViewBase* view) {
    return view && InRect(r, view->Position());
}

// As EntityBase::PlayerEntity() != nullptr, without its log line for a missing hero.
bool EntityMgr::HasPlayer() const {
    // Guid 0 stands for no hero and is not looked up.
    const int hero = PlayerGuid();
    return hero && entityMap.count(hero);
}

// Depth is ignored: offsets of 3 and 4 give 5. An entity without a view gets kNearLimit, which the
// strict comparison in GetNearEntityInScreen never accepts.
float EntityMgr::Distance2D(const ViewBase* self, const EntityBase* e) {
    ViewBase* v = e->View();
    if (!v)
        return kNearLimit;
    engine::Vec2 d = self->Position().XY() - v->Position().XY();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

std::vector<ViewBase*> EntityMgr::GetAllDelayDisposeView() const {
    std::vector<ViewBase*> out;
    for (auto& r : delayDisposeList)
        if (ViewBase* v = r.Get())
            out.push_back(v);
    return out;
}

void EntityMgr::AddDelayDisposeView(ViewBase* view) {
    if (!view)
        return;
    // A view is listed once, however often it is added.
    for (auto& r : delayDisposeList)
        if (r.Get() == view)
            return;
    delayDisposeList.emplace_back(view);
    // The stage was paused before this view joined the list, so the view takes on the pause here.
    if (stage_ && stage_->StagePaused())
        view->Pause(true);
}

// Also sweeps out handles whose view has gone in the meantime.
void EntityMgr::RemoveDelayDisposeView(ViewBase* view) {
    std::erase_if(delayDisposeList, [&](auto& r) { return !r.Get() || r.Get() == view; });
}

void EntityMgr::Dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    // Spawn callbacks hold this weakly, so a view that arrives later returns before touching the
    // manager.
    alive_.reset();
    // Guids are collected first because RemoveEntity erases from the map being walked.
    std::vector<int> guids;
    for (auto& [guid, e] : entityMap)
        guids.push_back(guid);
    for (int g : guids)
        RemoveEntity(g, true);
    // Views still waiting for their owner go back now.
    auto waiting = lingering_;
    // Walks a copy, as DelaiedDispose leads to ReleaseEntity, which erases from lingering_.
    for (auto& e : waiting)
        engine::Guarded("return a waiting view", [&] { e->DelaiedDispose(); });
    // Entities that did not leave through ReleaseEntity are handed on here.
    for (auto& e : lingering_)
        DeferredFree::Later(std::move(e));
    lingering_.clear();
    entityMap.clear();
    order_.clear();
    // Empties the casts but keeps the index objects, matching the now empty order_.
    for (auto& [key, index] : typeIndexes_)
        index->Clear();
    view2EntityMap.clear();
    tran2ViewBase.clear();
    delayDisposeList.clear();
    injector.reset();
    poolMgr = nullptr;
    context = nullptr;
    stage_ = nullptr;
}

}  // namespace Game
