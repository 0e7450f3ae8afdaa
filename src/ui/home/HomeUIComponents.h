#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The home screen's views and panels: one registration line each.
void RegisterHomeUIComponents(engine::ComponentRegistry& registry);

}  // namespace Game
