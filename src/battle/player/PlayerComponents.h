#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The hero's views, readable from scene and prefab documents.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace Game
