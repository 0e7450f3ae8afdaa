/*
 * Ties a weapon's model to its table rows and turns a damage range from the table into the damage
 * of one hit. Refresh sets the row and the skill id, and leaves both the id and the active flag
 * alone when the row is of another kind.
 */
#include "skills/ActiveSkillModel.h"

#include <cmath>

#include "battle/player/PlayerModel.h"
#include "core/Tools.h"
#include "engine/log/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/SkillRows.h"

namespace Game {

ActiveSkillModel::ActiveSkillModel(int guid, const BaseTable* table) : SkillModelBase(guid, table) {}

void ActiveSkillModel::Refresh() {
    skillTable = dynamic_cast<const ActiveSkillTableTable*>(table);
    if (!skillTable)
        return;
    if (!artResTable && tableMgr) {
        artResTable = tableMgr->GetTableById<ArtResourceTableTable>(skillTable->Id);
        if (!artResTable)
            engine::Log::Error("skill " + std::to_string(skillTable->Id) + ": no art row");
    }
    activeSkill = true;
    skillId = skillTable->Id;
}

float ActiveSkillModel::Factor(GlobalEnum::TalentType type) {
    return playerModel ? playerModel->GetFactor(type, this) : 1.f;
}

int ActiveSkillModel::GetDamage(std::span<const int> damage) {
    if (damage.empty())
        return 0;
    const int lo = damage[0];
    // A single entry is a fixed damage.
    const int hi = damage.size() > 1 ? damage[1] : damage[0];
    // RandomInt's upper end is open; a reversed pair rolls its lower end.
    const int roll = hi > lo ? Tools::RandomInt(lo, hi + 1) : lo;
    // For {10, 20}, a roll of 15 with a factor of 1.25 gives 18.75, so 18.
    return Tools::TruncWhole(static_cast<double>(roll) * Factor(GlobalEnum::TalentType::AddAtk));
}

}  // namespace Game
