#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The game's widgets, readable from scene and prefab documents.
void RegisterWidgetComponents(engine::ComponentRegistry& registry);

}  // namespace Game
