/*
 * Ties the life of a model-less entity to its particle effect. Registering subscribes to the
 * view's finish notification, and when that arrives the entity asks its manager to remove it. The
 * callback captures this, so the handle has to be released on unregistering.
 */
#include "battle/views/ParticleEntity.h"

#include "battle/views/ParticleView.h"
#include "core/Tools.h"
#include "engine/scene/Transform.h"
#include "world/EntityMgr.h"

namespace Game {

ParticleView* ParticleEntity::ItemView() const {
    return dynamic_cast<ParticleView*>(View());
}

void ParticleEntity::RegisterEvent() {
    NoModelEntity::RegisterEvent();
    if (ParticleView* v = ItemView())
        finishHandle_ = v->OnParticleFinishEvent.Subscribe([this] { OnParticleFinish(); });
}

void ParticleEntity::UnRegisterEvent() {
    finishHandle_.Release();
    NoModelEntity::UnRegisterEvent();
}

void ParticleEntity::OnParticleFinish() {
    if (Disposed())
        return;
    // A missing manager leaves nothing to remove from, so the notification is then ignored.
    if (EntityMgr* mgr = entityMgr)
        mgr->RemoveEntity(Guid(), true);
}

void ParticleEntity::AttachToEntity(IEntity* entity) {
    auto* host = dynamic_cast<EntityBase*>(entity);
    ParticleView* v = ItemView();
    // Both sides need a view; otherwise the effect keeps its present parent and pause state.
    if (!host || !v || !host->View())
        return;
    engine::Transform& hostTrans = host->View()->GetTransform();
    engine::Transform* root = hostTrans.Find("Root");
    Tools::SetParentKeepScale(v->GetTransform(), root ? root : &hostTrans);
    v->Pause(false);
}

void ParticleEntity::Pause(bool pause) {
    NoModelEntity::Pause(pause);
    if (ParticleView* v = ItemView(); v && !Disposed())
        v->Pause(pause);
}

}  // namespace Game
