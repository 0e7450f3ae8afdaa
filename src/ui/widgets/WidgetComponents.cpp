#include "ui/widgets/WidgetComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace Game {

void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Game
