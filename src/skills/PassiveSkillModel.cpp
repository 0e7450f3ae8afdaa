/*
 * Loads a passive skill's row, builds its description for the current level, and tells the weapons
 * when their attributes need reading again.
 */
#include "skills/PassiveSkillModel.h"

#include <algorithm>

#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "progression/LanguageMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/SkillRows.h"

namespace Game {

void PassiveSkillModel::Refresh() {
    skillTable = dynamic_cast<const PassiveSkillTableTable*>(table);
    if (!skillTable)
        return;
    if (!artResTable && tableMgr)
        artResTable = tableMgr->GetTableById<ArtResourceTableTable>(skillTable->Id);
    activeSkill = false;
    skillId = skillTable->Id;
    maxLv = static_cast<int>(skillTable->Level.size());
}

std::string PassiveSkillModel::Description() const {
    if (!skillTable)
        return {};
    const std::string text = LanguageMgr::GetLanguage(skillTable->Description);
    const auto& values = skillTable->GradeValuePercent;
    // Levels count from 1: level 2 reads entry 1. Level 0 also reads entry 0, and a level beyond
    // the list shows a bonus of 0.
    const size_t index = static_cast<size_t>(std::max(LV() - 1, 0));
    const float value = index < values.size() ? values[index] : 0.f;
    return Tools::GetDescription(text, value, skillTable->DataType);
}

void PassiveSkillModel::Excute() {
    // Each weapon entity subscribed to this event hands its model to its view again.
    EventManager::SkillRefreshEvent.BroadCastEvent();
}

}  // namespace Game
