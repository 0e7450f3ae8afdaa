#include "battle/player/PlayerEntity.h"

#include <string>

#include "battle/player/PlayerModel.h"
#include "battle/player/PlayerView.h"
#include "battle/views/ParticleEntity.h"
#include "battle/views/ParticleView.h"
#include "core/GameConfig.h"
#include "core/Tools.h"
#include "world/EntityMgr.h"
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
    OnModelChangeEvent();
    if (model_)
        for (Model* skill : model_->Skills())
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
    if (model_->Hp() < view->CurHp())
        HpDown(view->CurHp() - model_->Hp());
    view->SetCurHp(model_->Hp());
    const int limit = model_->HpLimit();
    view->SetBloodBar(limit > 0 ? static_cast<float>(view->CurHp()) / static_cast<float>(limit) : 0.f);
}

void PlayerEntity::HpDown(int downNum) {
    PlayerView* view = GetPlayerView();
    if (!view)
        return;
    if (entityMgr) {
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
    view->OnHit(downNum);
}

void PlayerEntity::HurtState(bool hurt) {
    if (model_)
        model_->SetReceiveHurt(hurt);
}

void PlayerEntity::OnAddSkill(Model* skill) {
    // Skill entities arrive with the skill models; until then there is nothing to attach.
    if (skill)
        Tools::Log("PlayerEntity.OnAddSkill: no skill entities yet");
}

void PlayerEntity::OnRemoveSkill(Model*) {}

void PlayerEntity::Dispose() {
    UnRegisterEvent();
    if (PlayerView* view = GetPlayerView())
        view->AttachCamera(false);
    skills.clear();
    model_ = nullptr;
    RigidbodyEntity::Dispose();
}

}  // namespace Game
