#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The hang-up tab's view component, the hero choice's view and its panel class.
void RegisterHangUpUIComponents(engine::ComponentRegistry& registry);

}  // namespace Game
