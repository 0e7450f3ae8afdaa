#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The endless map and its decorations, readable from scene and prefab documents.
void RegisterMapComponents(engine::ComponentRegistry& registry);

}  // namespace Game
