#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// Panel views and the panel manager's view, readable from scene and prefab documents.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace Game
