/*
 * Hands the role row to the base and keeps it typed.
 */
#include "battle/player/PlayerModelInitProp.h"

#include "tables/rows/HeroRows.h"

namespace Game {

PlayerModelInitProp::PlayerModelInitProp(const RoleTableTable* row) : ModelInitPropBase(row), table(row) {}

}  // namespace Game
