#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its RectTransform's rectangle, and may be hit by the pointer.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into color when drawn; selectables (Button) set it for their states.
    Color stateTint = Color::White();

    RectTransform* GetRectTransform() const;
    // Colour as drawn: color × stateTint, alpha × the canvas groups above.
    Color DrawColor() const;
    // Whether a screen point on this graphic's rectangle counts as a hit (a subclass may cut holes).
    virtual bool HitTest(Vec2 /*screen*/) const { return true; }
};

}  // namespace engine
