/*
 * Adds a typed model, its events and a target to the basic entity. Init narrows the model before
 * Show registers events; when the model is not a GameModel, nothing is subscribed. The target is
 * kept as a guid and looked up through the managers on each request, not held as a pointer.
 */
#include "world/GameEntity.h"

#include "world/EntityMgr.h"
#include "world/GameModel.h"
#include "world/ModelMgr.h"

namespace Game {

void GameEntity::Init() {
    EntityBase::Init();
    model = dynamic_cast<GameModel*>(GetModel());
}

void GameEntity::RegisterEvent() {
    EntityBase::RegisterEvent();
    if (!model)
        return;
    // The callbacks capture this, so UnRegisterEvent must release the handles before the entity
    // goes.
    changeHandle_ = model->OnModelChangeEvent.Subscribe([this] { OnModelChangeEvent(); });
    dieHandle_ = model->OnModelDieEvent.Subscribe([this] { OnModelDieEvent(); });
    targetHandle_ = model->OnTargetChangeEvent.Subscribe([this](Model* m) { OnTargetChangeEvent(m); });
}

void GameEntity::UnRegisterEvent() {
    changeHandle_.Release();
    dieHandle_.Release();
    targetHandle_.Release();
    targetDieHandle_.Release();
    EntityBase::UnRegisterEvent();
}

void GameEntity::OnTargetChangeEvent(Model* target) {
    auto* gm = dynamic_cast<GameModel*>(target);
    if (!gm)
        return;
    // The first target sticks: while targetGuid_ is set, later changes leave it and its die
    // subscription alone.
    if (!targetGuid_) {
        targetGuid_ = gm->Guid();
        targetDieHandle_ = gm->OnModelDieEvent.Subscribe([this] { OnTargetDieEvent(); });
    }
}

GameModel* GameEntity::TargetModel() const {
    return targetGuid_ && modelMgr ? modelMgr->GetModel<GameModel>(targetGuid_) : nullptr;
}

GameEntity* GameEntity::TargetEntity() const {
    return targetGuid_ && entityMgr ? dynamic_cast<GameEntity*>(entityMgr->GetEntity(targetGuid_)) : nullptr;
}

void GameEntity::Dispose() {
    EntityBase::Dispose();
    model = nullptr;
}

void GameEntity::Die() {
    if (model)
        model->Die();
}

}  // namespace Game
