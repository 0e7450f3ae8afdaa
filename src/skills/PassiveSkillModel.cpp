#include "skills/PassiveSkillModel.h"

#include "battle/player/PlayerModel.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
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

void PassiveSkillModel::Excute() {
    EventManager::SkillRefreshEvent.BroadCastEvent();
}

void Skill40001::Excute() {
    if (playerModel)
        if (const RoleTableTable* role = playerModel->Table())
            playerModel->Set(0, role->LifeValue, role->Speed);
    PassiveSkillModel::Excute();
}

}  // namespace Game
