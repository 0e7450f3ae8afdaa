#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// UI text in its RectTransform's rectangle. Sizes are canvas units (reference pixels); the canvas
// scale turns them into screen pixels when drawn.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 32;
    TextAlign alignment = TextAlign::Center;
    int outline = 0;  // reference pixels
    Color outlineColor = Color::Black();
    bool wrap = true;  // break lines at the rectangle's width
    float lineSpacing = 1.f;
    bool bold = false;

    // The style drawing uses at `canvasScale` screen pixels per unit in a rectangle `rectWidth`
    // screen pixels wide.
    TextStyle StyleFor(float canvasScale, float rectWidth) const;
    // Size the text needs in canvas units, unwrapped (or wrapped at `width` units when positive).
    Vec2 PreferredSize(float width = 0.f) const;
};

}  // namespace engine
