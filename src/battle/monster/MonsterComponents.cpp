#include "battle/monster/MonsterComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace Game {

void RegisterMonsterComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Game
