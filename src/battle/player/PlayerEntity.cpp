/*
 * Joins the hero's model to its view: a model change reaches the view as speed, life and blood
 * bar, and a loss of life sets off the hurt effects. Active skills become entities of their own,
 * whose guids are kept in a list until Dispose removes them. Entities are created through
 * callbacks, which look the hero up again by guid instead of holding a pointer to it.
 */
#include "battle/player/PlayerEntity.h"

#include <string>

#include "battle/player/PlayerModel.h"
#include "battle/player/PlayerView.h"
#include "battle/player/SkillModelBase.h"
#include "battle/views/CameraShake.h"
#include "battle/views/ParticleEntity.h"
#include "battle/views/ParticleView.h"
#include "core/GameConfig.h"
#include "core/PlayOptions.h"
#include "core/Tools.h"
#include "engine/log/Log.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/SkillRows.h"
#include "world/EntityMgr.h"
#include "world/EntityRegistry.h"
#include "world/ModelMgr.h"

namespace Game {

PlayerView* PlayerEntity::GetPlayerView() const {
    return dynamic_cast<PlayerView*>(View());
}

void PlayerEntity::Init() {
    RigidbodyEntity::Init();
    model_ = dynamic_cast<PlayerModel*>(GetModel());
    if (PlayerView* view = GetPlayerView())
        view->AttachCamera(true);
    // Brings the view up to date at once, without waiting for the model's first change.
    OnModelChangeEvent();
    // Skills the model already holds will not be announced again, so they go by hand through the
    // same path as later ones.
    if (model_)
        for (SkillModelBase* skill : model_->Skills())
            OnAddSkill(skill);
}

void PlayerEntity::RegisterEvent() {
    RigidbodyEntity::RegisterEvent();
    if (!model_)
        return;
    addSkillHandle_ = model_->OnAddSkillEvent.Subscribe([this](Model* m) { OnAddSkill(m); });
    removeSkillHandle_ = model_->OnRemoveSkillEvent.Subscribe([this](Model* m) { OnRemoveSkill(m); });
    levelUpSkillHandle_ = model_->OnSkillLevelUpEvent.Subscribe([this](Model* m) { OnSkillLevelUp(m); });
}

void PlayerEntity::UnRegisterEvent() {
    // The subscribed lambdas hold a plain pointer to this entity; releasing the handles keeps the
    // model from calling one that has left.
    addSkillHandle_.Release();
    removeSkillHandle_.Release();
    levelUpSkillHandle_.Release();
    RigidbodyEntity::UnRegisterEvent();
}

void PlayerEntity::OnModelChangeEvent() {
    PlayerView* view = GetPlayerView();
    if (!view || !model_)
        return;
    view->SetSpeed(model_->Speed());
    // The loss is measured against the life the view last showed, so this must come before
    // SetCurHp. With 80 in the view and 65 in the model, HpDown gets 15; a heal skips it.
    if (model_->Hp() < view->CurHp())
        HpDown(view->CurHp() - model_->Hp());
    view->SetCurHp(model_->Hp());
    const int limit = model_->HpLimit();
    // The bar takes a fraction, 65 of 100 giving 0.65. The casts avoid integer division, and a
    // limit of 0 gives an empty bar instead of a division by zero.
    view->SetBloodBar(limit > 0 ? static_cast<float>(view->CurHp()) / static_cast<float>(limit) : 0.f);
}

void PlayerEntity::HpDown(int downNum) {
    PlayerView* view = GetPlayerView();
    if (!view)
        return;
    CameraShake::ShakeMain(CameraShake::kHeroHurt);
    // The splash is a burst of red at every hit: left out when the player asked for less flashing.
    if (entityMgr && !PlayOptions::Current().ReduceFlashing()) {
        // The callback captures the guid and the manager, not this entity, because it may run
        // after the hero is gone.
        const int self = Guid();
        EntityMgr* entities = entityMgr;
        entities->CreateEntity<ParticleEntity, ParticleView>(
            ModelMgr::GetGuid(), GlobalEnum::PoolType::ParticalEntity,
            std::string(GameConfig::BloodParticleViewKey), [entities, self](ParticleEntity* effect) {
                // The hero may have left while the effect loaded.
                if (!effect)
                    return;
                if (EntityBase* hero = entities->GetEntity(self))
                    effect->AttachToEntity(hero);
            });
    }
    // Reached with or without the splash, so the view still reports the hit when flashing is
    // reduced.
    view->OnHit(downNum);
}

// True lets the hero be hurt again, false protects it. At most one block is held here, so repeated
// calls with false do not pile up and a single true ends them.
void PlayerEntity::HurtState(bool hurt) {
    if (hurt)
        ownBlock_.Release();
    else if (!ownBlock_.Held() && model_)
        ownBlock_ = model_->BlockHurt();
}

// Hands the caller a block of its own, apart from the one HurtState keeps; without a model it is
// an empty one.
HurtBlock PlayerEntity::BlockHurt() {
    return model_ ? model_->BlockHurt() : HurtBlock{};
}

void PlayerEntity::OnAddSkill(Model* skill) {
    auto* model = dynamic_cast<SkillModelBase*>(skill);
    // Skills that are not active get no entity.
    if (!model || !model->ActiveSkill() || !entityMgr)
        return;
    const auto* row = dynamic_cast<const ActiveSkillTableTable*>(model->Table());
    const ArtResourceTableTable* art = model->ArtResTable();
    if (!row || !art) {
        engine::Log::Error("PlayerEntity: skill " + std::to_string(model->SkillId()) + " has no row or art");
        return;
    }
    std::string entityName = row->SkillName + std::string(GameConfig::SkillEntitySuffix);
    // A skill with no entity class registered under its own name falls back to the general one.
    if (!EntityRegistry::Has(entityName))
        entityName = "ActiveSkillEntity";
    const int self = Guid();
    const int guid = model->Guid();
    // Noted before the entity exists, so Dispose asks for its removal even if the callback has not
    // run yet.
    skills.push_back(guid);
    EntityMgr* entities = entityMgr;
    entities->CreateEntity<ViewBase>(entityName, guid, GlobalEnum::PoolType::SkillEntity, art->ResourceId,
                                     [entities, self, guid](EntityBase* entity) {
                                         auto* hero = dynamic_cast<PlayerEntity*>(entities->GetEntity(self));
                                         auto* m = entity ? dynamic_cast<SkillModelBase*>(entity->GetModel())
                                                          : nullptr;
                                         // Goes on only if the hero is still there and the entity
                                         // carries the model it was made for.
                                         if (!hero || !m || m->Guid() != guid)
                                             return;
                                         // Level 0 only hands the model's attributes to the view.
                                         m->ChangeModel(0);
                                         entity->AttachToEntity(hero);
                                     });
}

void PlayerEntity::OnRemoveSkill(Model*) {
    // A removed skill keeps its entity until the battle ends, as the roster expects.
}

void PlayerEntity::Dispose() {
    // Comes first, so that no skill event can add an entity while the hero is being taken down.
    UnRegisterEvent();
    if (PlayerView* view = GetPlayerView())
        view->AttachCamera(false);
    // The weapons ride on the hero: they leave with it.
    if (EntityMgr* entities = entityMgr)
        for (int guid : skills)
            entities->RemoveEntity(guid, true);
    skills.clear();
    // The model may outlive this entity, so the block is given back before the pointer to the
    // model is dropped.
    ownBlock_.Release();
    model_ = nullptr;
    RigidbodyEntity::Dispose();
}

}  // namespace Game
