#pragma once

#include <span>

#include "battle/player/SkillModelBase.h"
#include "core/GlobalEnum.h"
#include "skills/RelationInfo.h"

namespace Game {

struct ActiveSkillTableTable;

// A weapon's model: its ActiveSkillTable row, its level row (kept by each weapon class) and the
// attributes its view fires with. Attributes are computed on every read from the row and the hero's
// factors, so a passive gained later changes them on the spot; Damage rolls anew on every read.
class ActiveSkillModel : public SkillModelBase {
  public:
    ActiveSkillModel(int guid, const BaseTable* table);

    void Refresh() override;
    const ActiveSkillTableTable* SkillTable() const { return skillTable; }

    // One roll of the current level; 0 without a level row.
    virtual int Damage() { return 0; }
    virtual float Speed() { return speed; }
    // Stored × 1.5: table speeds are in slower units than the field's.
    virtual void SetSpeed(float value) { speed = value * kSpeedScale; }
    virtual float CD() { return 0.f; }
    virtual float Duration() { return 0.f; }
    virtual int Penetrate() { return 0; }
    virtual int Amount() { return 0; }
    virtual float Scope() { return 0.f; }
    virtual float Frequency() { return 0.f; }
    virtual float Distance() { return 0.f; }
    virtual int Rebound() { return 0; }
    virtual float ExplosionChance() { return 0.f; }
    virtual int BombDamage() { return 0; }
    virtual int DescriptionId() const { return 0; }
    // Fills the shared record for that level; none when the table has no such row.
    virtual const RelationInfo* GetRelationInfo(int /*level*/) { return nullptr; }
    const RelationInfo* CurRelationInfo() { return GetRelationInfo(lv); }

    // A roll from damage[0] to damage[1] inclusive, times the attack factor, truncated toward zero.
    int GetDamage(std::span<const int> damage);
    // The hero's factor of that kind for this weapon; 1 without a hero.
    float Factor(GlobalEnum::TalentType type);

    static constexpr float kSpeedScale = 1.5f;

  protected:
    const ActiveSkillTableTable* skillTable = nullptr;
    float speed = 0.f;
    RelationInfo relationInfo;
};

}  // namespace Game
