#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// An invisible click area: the canvas draws nothing for it, yet it stops the pointer like an image.
class EmptyImage : public Graphic {
  public:
    EmptyImage() { color = Color{1.f, 1.f, 1.f, 0.f}; }
};

}  // namespace engine
