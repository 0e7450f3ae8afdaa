/*
 * Turns a text's fields, and its material if it has one, into the TextRenderStyle for drawing and
 * measuring. StyleFor fills the style from the text first and then lets the material overwrite
 * parts of it, so that order matters. PreferredSize takes the same path at scale 1, which makes
 * its result come out in canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Zero stays zero, but a width of 1 at scale 0.4 rounds to 0 and comes back as 1, and an offset of
// -1 as -1.
int Scaled(float v, float scale) {
    if (v == 0.f)
        return 0;
    int r = static_cast<int>(std::lround(v * scale));
    // Never rounded away entirely.
    return r != 0 ? r : (v > 0.f ? 1 : -1);
}

}  // namespace

bool Text::SetMaterial(std::string_view name) {
    auto style = TextStyleLibrary::Find(name);
    if (!style)
        return false;
    material = std::move(style);
    return true;
}

TextRenderStyle Text::StyleFor(float canvasScale, float rectWidth) const {
    TextRenderStyle s;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
    Color face = FaceTint();
    s.color = {color.r * face.r, color.g * face.g, color.b * face.b, color.a * face.a};
    s.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * canvasScale))) : 0;
    s.outlineColor = outlineColor;
    s.align = alignment;
    // 0 means no wrapping, so a wrapped text in a rectangle under one pixel wide gets 1 instead.
    s.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rectWidth))) : 0;
    s.lineSpacing = lineSpacing;
    s.bold = bold;
    s.rich = richText;
    if (const TextStyle* m = material.get()) {
        s.outline = m->outlineWidth > 0 ? Scaled(static_cast<float>(m->outlineWidth), canvasScale) : 0;
        s.outlineColor = m->outlineColor;
        s.bold = bold || m->bold;
        if (m->gradient && colorGradient) {
            s.gradient = true;
            s.gradientTop = m->gradientTop;
            s.gradientBottom = m->gradientBottom;
        }
        if (m->shadow) {
            s.shadow = true;
            s.shadowColor = m->shadowColor;
            s.shadowX = Scaled(m->shadowOffset.x, canvasScale);
            s.shadowY = Scaled(m->shadowOffset.y, canvasScale);
        }
    }
    return s;
}

Vec2 Text::PreferredSize(float width) const {
    TextRenderStyle s = StyleFor(1.f, width);
    // StyleFor makes a width of 0 into wrapping at one pixel, so the unwrapped case is restored
    // here.
    if (width <= 0.f)
        s.wrapWidth = 0;
    TextSize m = MeasureText(text, s);
    return {static_cast<float>(m.width), static_cast<float>(m.height)};
}

}  // namespace engine
