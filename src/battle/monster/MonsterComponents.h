#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// Monster views, readable from scene and prefab documents.
void RegisterMonsterComponents(engine::ComponentRegistry& registry);

}  // namespace Game
