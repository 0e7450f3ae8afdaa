#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The battle screens' view components and panel classes, one line each.
void RegisterBattleUIComponents(engine::ComponentRegistry& registry);

}  // namespace Game
