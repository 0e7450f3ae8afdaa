#include "ui/framework/FrameworkComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace Game {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Game
