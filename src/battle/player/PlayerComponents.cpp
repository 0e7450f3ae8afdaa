#include "battle/player/PlayerComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace Game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Game
