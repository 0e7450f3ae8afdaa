/*
 * Connects a model, a solid view and the two registries. Mass goes from model to body once at
 * Init, while speed is passed on at each model change. Contacts travel the other way, from the
 * view's notifications through OnTouch and OnLeave to the entity's handlers. Each step checks for
 * the view or model first, so an entity lacking one skips that step.
 */
#include "battle/views/RigidbodyEntity.h"

#include "battle/views/RigidbodyView.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/EntityMgr.h"
#include "world/GameModel.h"
#include "world/ModelMgr.h"

namespace Game {

RigidbodyView* RigidbodyEntity::GetRigidbodyView() const {
    return dynamic_cast<RigidbodyView*>(View());
}

void RigidbodyEntity::Init() {
    GameEntity::Init();
    // This follows the base Init; without a model the body keeps the mass it already has.
    if (RigidbodyView* v = GetRigidbodyView(); v && model)
        v->SetMass(model->Mass);
}

void RigidbodyEntity::RegisterEvent() {
    GameEntity::RegisterEvent();
    if (RigidbodyView* v = GetRigidbodyView()) {
        enterHandle_ = v->OnCollisionEnterEvent.Subscribe([this](ViewBase* other) { OnTouch(other); });
        exitHandle_ = v->OnCollisionExitEvent.Subscribe([this](ViewBase* other) { OnLeave(other); });
    }
}

void RigidbodyEntity::UnRegisterEvent() {
    // Both callbacks capture this, so they must be gone before the entity is.
    enterHandle_.Release();
    exitHandle_.Release();
    GameEntity::UnRegisterEvent();
}

void RigidbodyEntity::OnModelChangeEvent() {
    if (RigidbodyView* v = GetRigidbodyView(); v && model)
        v->SetSpeed(model->Speed());
}

void RigidbodyEntity::OnModelDieEvent() {
    const int guid = Guid();
    // Removing the entity disposes it and drops the manager references: keep them first.
    ModelMgr* models = modelMgr;
    EntityMgr* entities = entityMgr;
    if (models)
        models->RemoveModel(guid);
    if (entities)
        entities->RemoveEntity(guid, false);
}

void RigidbodyEntity::ChangeModel(int hp, float speed) {
    if (model)
        model->Change(hp, speed, 0, 0, 0);
}

void RigidbodyEntity::SetPosition(engine::Vec3 pos) {
    // Only x and y reach the 2D body; the z of pos is dropped.
    if (RigidbodyView* v = GetRigidbodyView(); v && v->Rb())
        v->Rb()->MovePosition(pos.XY());
}

void RigidbodyEntity::SetParent(engine::Transform* parent) {
    if (RigidbodyView* v = GetRigidbodyView())
        v->SetParent(parent);
}

}  // namespace Game
