#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips everything below its object to its rectangle, for drawing and for the pointer: a scroll
// view's viewport shows one page and a hidden page takes no clicks.
class RectMask2D : public Component {};

}  // namespace engine
