#include "battle/map/MapComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace Game {

void RegisterMapComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Game
