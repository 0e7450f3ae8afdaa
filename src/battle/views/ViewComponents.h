#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// Battle views and effects, readable from scene and prefab documents.
void RegisterViewComponents(engine::ComponentRegistry& registry);

}  // namespace Game
