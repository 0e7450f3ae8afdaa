#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextStyle Text::StyleFor(float canvasScale, float rectWidth) const {
    TextStyle s;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
    s.color = color;
    s.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * canvasScale))) : 0;
    s.outlineColor = outlineColor;
    s.align = alignment;
    s.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rectWidth))) : 0;
    s.lineSpacing = lineSpacing;
    s.bold = bold;
    return s;
}

Vec2 Text::PreferredSize(float width) const {
    TextStyle s = StyleFor(1.f, width);
    if (width <= 0.f)
        s.wrapWidth = 0;
    TextSize m = MeasureText(text, s);
    return {static_cast<float>(m.width), static_cast<float>(m.height)};
}

}  // namespace engine
