#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The settings screen's view component and panel class.
void RegisterSettingUIComponents(engine::ComponentRegistry& registry);

}  // namespace Game
