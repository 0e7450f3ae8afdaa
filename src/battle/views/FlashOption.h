#pragma once

#include <string_view>

namespace engine {
class SceneObject;
}

namespace Game {

// The bright burst of an effect sits in a child of its own (by default "Flash"): shown as designed,
// hidden while the player asks for reduced flashing. Call it each time the effect is taken into use.
void ApplyFlashOption(engine::SceneObject& effect, std::string_view flashChild = "Flash");

}  // namespace Game
