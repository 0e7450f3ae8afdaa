#pragma once

#include "core/events/IRelease.h"
#include "world/EntityBase.h"

namespace Game {

class SkillViewBase;
class TriggerView;
class ActiveSkillModel;
class MonsterModel;

// A skill's entity: it joins the weapon's view to its model, rides on the hero and turns the contacts
// its view reports into hits.
class SkillEntity : public EntityBase {
  public:
    using EntityBase::EntityBase;

    void Init() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    // On the hero: the weapon's view goes under the hero's root (keeping its local place) and fires.
    void AttachToEntity(IEntity* entity) override;
    void Dispose() override;

    virtual void OnStartTouchView(TriggerView*, ViewBase*) {}
    virtual void OnStartLeaveView(TriggerView*, ViewBase*) {}
    virtual void LevelUp(int) {}

    SkillViewBase* SkillView() const;

  private:
    EventHandle enterHandle_;
    EventHandle exitHandle_;
};

// The entity of a weapon: each contact with a monster rolls the weapon's damage and applies it; a
// contact with a breakable decoration breaks it. Every level change or factor change (a passive
// skill) hands the model's attributes to the view again.
class ActiveSkillEntity : public SkillEntity {
  public:
    using SkillEntity::SkillEntity;

    void Init() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void OnStartTouchView(TriggerView* self, ViewBase* otherView) override;
    void OnStartLeaveView(TriggerView* self, ViewBase* otherView) override;
    // model.ChangeModel(level): 0 only hands the attributes to the view.
    void LevelUp(int level) override;
    virtual void Hit();
    virtual void OnModelChange();
    void Dispose() override;

    ActiveSkillModel* SkillModel() const { return model_; }

  protected:
    ActiveSkillModel* model_ = nullptr;
    MonsterModel* hitTarget = nullptr;
    int hitDamage = 0;

  private:
    // The screen blast: every monster on screen when it lands takes the weapon's damage once.
    void StrikeScreen();
    // Applies a hit of this weapon (a negative life change) and counts its damage and kill for the hero.
    void Strike(MonsterModel& target, int hpChange);

    EventHandle modelChangeHandle_;
    EventHandle refreshHandle_;
};

// Named by its weapon's row; it adds nothing.
class Skill30010Entity : public ActiveSkillEntity {
  public:
    using ActiveSkillEntity::ActiveSkillEntity;
};

}  // namespace Game
