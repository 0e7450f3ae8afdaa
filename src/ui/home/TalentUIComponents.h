#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The talent tab's view components, one line each.
void RegisterTalentUIComponents(engine::ComponentRegistry& registry);

}  // namespace Game
