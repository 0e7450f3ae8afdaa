#pragma once

#include "engine/tween/Tweens.h"

namespace engine {
class Transform;
}

namespace Game {

// A detail card's turn-in when it shows something new: it opens from edge-on while it rights itself
// from `fromDegrees` about z, over `seconds`.
engine::Tween RotateIn(engine::Transform& card, float seconds, float fromDegrees);

}  // namespace Game
