#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The hero tab's view components and the hero level-up panel, one line each.
void RegisterHeroUIComponents(engine::ComponentRegistry& registry);

}  // namespace Game
