#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::App {

// Registers every game component that scene and prefab documents may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace Game::App
