/*
 * Joins one pooled view to the model under the same guid and takes the pair through its life. The
 * managers must be injected before Mediate, which stores the view, looks up the model and
 * registers events. Teardown has two stages: Dispose marks the entity dead and settles what
 * happens to the view, and DelaiedDispose gives the view back and lets the manager release the
 * entity. The second stage runs straight away or later, depending on the delay flag.
 */
#include "world/EntityBase.h"

#include "core/Timer.h"
#include "engine/scene/SceneObject.h"
#include "world/EntityMgr.h"
#include "world/Model.h"
#include "world/ModelMgr.h"
#include "world/PoolMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

void EntityBase::InjectFields(Injection::Injector& injector) {
    Mediator<ViewBase>::InjectFields(injector);
    Injection::Context& ctx = injector.GetContext();
    poolMgr = ctx.TryGet<PoolMgr>();
    m_PoolMgr = poolMgr;
    modelMgr = ctx.TryGet<ModelMgr>();
    entityMgr = ctx.TryGet<EntityMgr>();
    timer = ctx.TryGet<Core::Timer>();
    tableMgr = ctx.TryGetDeclared<TableManager>();
}

void EntityBase::Mediate(ViewBase* view) {
    Mediator<ViewBase>::Mediate(view);
    view_ = view;
    Init();
    Show();
}

// Runs before Show, so a RegisterEvent override can already use _model.
void EntityBase::Init() {
    disposed_ = false;
    _model = modelMgr ? modelMgr->GetModel<Model>(guid_) : nullptr;
}

EntityBase* EntityBase::PlayerEntity() const {
    if (!entityMgr)
        return nullptr;
    // Guid 0 means no hero, so it skips the lookup and its trace line.
    int hero = entityMgr->PlayerGuid();
    return hero ? entityMgr->GetEntity(hero) : nullptr;
}

bool EntityBase::InScreen() const {
    ViewBase* v = View();
    if (!v || !entityMgr || !PlayerEntity())
        return false;
    return entityMgr->IsInScreen(v->Position());
}

void EntityBase::SetParent(engine::Transform* parent) {
    if (ViewBase* v = View())
        v->SetParent(parent);
}

void EntityBase::SetParent(EntityBase* parent) {
    ViewBase* p = parent ? parent->View() : nullptr;
    SetParent(p ? &p->GetTransform() : nullptr);
}

void EntityBase::Pause(bool pause) {
    if (disposed_)
        return;
    if (ViewBase* v = View())
        v->Pause(pause);
}

void EntityBase::Freeze(bool freeze) {
    if (disposed_)
        return;
    if (ViewBase* v = View())
        v->Freeze(freeze);
}

void EntityBase::Dispose() {
    if (disposed_)
        return;
    // Set before any teardown, so a nested Dispose returns at once and Pause and Freeze no longer
    // reach the view.
    disposed_ = true;
    Unmediate();
    ViewBase* v = View();
    // Destroying wins over delaying. A delay needs both a view and a manager: with
    // delayDisposeView set but the view already gone, the last branch finishes at once.
    if (DestroysViewOnDispose() && v) {
        engine::SceneObject::Destroy(v->GetObject());
    } else if (delayDisposeView && v && entityMgr) {
        entityMgr->AddDelayDisposeView(v);
    } else {
        DelaiedDispose();
    }
    _model = nullptr;
    // poolMgr and entityMgr stay set here, because a later DelaiedDispose still needs them.
    modelMgr = nullptr;
}

void EntityBase::DelaiedDispose() {
    if (viewReturned_)
        return;
    viewReturned_ = true;
    ViewBase* v = View();
    if (v) {
        if (entityMgr)
            entityMgr->RemoveDelayDisposeView(v);
        if (poolMgr)
            poolMgr->DeSpawn(v, false);
        else
            v->Dispose();
    }
    view_.Reset();
    m_View.Reset();
    // Copied because the field is cleared below, while the release has to be the last step.
    EntityMgr* mgr = entityMgr;
    poolMgr = nullptr;
    m_PoolMgr = nullptr;
    entityMgr = nullptr;
    timer = nullptr;
    tableMgr = nullptr;
    if (mgr)
        mgr->ReleaseEntity(this);  // may free this at the end of the frame
}

}  // namespace Game
