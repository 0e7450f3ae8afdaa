#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// Skill models and entities are found by the names their rows give; this puts every class under its
// name. Safe to call more than once.
void RegisterSkills();
// The weapon views and items that templates name, and the skill strip's widgets.
void RegisterSkillComponents(engine::ComponentRegistry& registry);

}  // namespace Game
