#include "skills/passives/PassiveSkills.h"

#include "battle/player/PlayerModel.h"
#include "tables/rows/HeroRows.h"

namespace Game {

void Skill40001::Excute() {
    // The limit and speed are products of the factors: recompute them from the role row.
    if (playerModel)
        if (const RoleTableTable* role = playerModel->Table())
            playerModel->Set(0, role->LifeValue, role->Speed);
    PassiveSkillModel::Excute();
}

}  // namespace Game
