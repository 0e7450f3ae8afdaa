#include "battle/views/ViewComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace Game {

void RegisterViewComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Game
