#pragma once

#include <string>

#include "battle/views/TriggerView.h"
#include "world/ViewRef.h"

namespace Game {

class ActiveSkillModel;
class PlayerView;
class EntityBase;

// The scene side of a weapon: it rides under the hero, fires its items and reports what they touch.
// Only monsters and decorations reach the weapon's entity; a screen edge or anything else stops here.
class SkillViewBase : public TriggerView {
  public:
    SkillViewBase();

    void Init() override;
    void Dispose() override;
    void SendTriggerEnterEvent(TriggerView* trigger, ViewBase* other) override;

    // The hero's view; setting it finds the hero's entity and starts the weapon.
    PlayerView* Target() const;
    void SetTarget(PlayerView* view);
    EntityBase* TargetEntity() const;

    // Knocks the monster back when both sides allow it, then reports the contact.
    virtual void AttackOther(TriggerView* triggerView, ViewBase* monsterView);
    virtual void OnInitTarget() = 0;
    // Takes the model's current attributes over.
    virtual void LevelUp(ActiveSkillModel& model) = 0;

    std::string ItemName = "ItemView";
    int Level = 0;
    int MaxLevel = 0;
    int Damage = 0;
    float Duration = 0.f;
    float Cd = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    bool RepelType = false;
    bool EvolutionType = false;
    std::string ResourceId;
    int Penetrate = 0;
    int AudioId = 0;

  protected:
    // The attributes every weapon copies: level, knock-back, evolution and art.
    void CopyCommon(ActiveSkillModel& model);
    // Duration and Cd from the model, the cool-down never shorter than the duration.
    void CopyDurationCd(ActiveSkillModel& model);

    ViewRef<PlayerView> target;
    int targetEntityGuid = 0;
};

// An inert weapon view, for a skill without anything to show.
class Skill01View : public SkillViewBase {
  public:
    void OnInitTarget() override {}
    void LevelUp(ActiveSkillModel&) override {}
};

}  // namespace Game
