#pragma once

#include <string>

#include "battle/player/SkillModelBase.h"
#include "core/GlobalEnum.h"

namespace Game {

struct PassiveSkillTableTable;

// A passive skill: owning it adds its level's percentage to one of the hero's factors (the roster does
// the adding); Excute tells every weapon to take its attributes again.
class PassiveSkillModel : public SkillModelBase {
  public:
    static constexpr int IdOffset = 20000;

    PassiveSkillModel(int guid, const BaseTable* table) : SkillModelBase(guid, table) {}

    void Refresh() override;
    void Excute() override;

    const PassiveSkillTableTable* SkillTable() const { return skillTable; }
    // The row's text in the display language with this level's bonus ("Weapon damage +10%.").
    std::string Description() const;
    GlobalEnum::TalentType TalentType() const {
        return static_cast<GlobalEnum::TalentType>(skillId - IdOffset);
    }

  protected:
    const PassiveSkillTableTable* skillTable = nullptr;
};

}  // namespace Game
