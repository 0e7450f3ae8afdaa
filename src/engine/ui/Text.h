#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextStyle.h"

namespace engine {

// UI text in its RectTransform's rectangle. Sizes are canvas units (reference pixels); the canvas
// scale turns them into screen pixels when drawn. With a material (a TextStyle) the style's outline,
// shadow and weight replace the text's own, and its face colour tints the text's colour.
class Text : public Graphic {
  public:
    static constexpr const char* kDefaultFont = "TC SDF";

    std::string text;
    int fontSize = 32;
    TextAlign alignment = TextAlign::Center;
    int outline = 0;  // reference pixels
    Color outlineColor = Color::Black();
    bool wrap = true;  // break lines at the rectangle's width
    float lineSpacing = 1.f;
    bool bold = false;
    bool richText = true;  // read colour and sprite tags

    std::string font = kDefaultFont;  // the face's asset name (one face serves every language)
    std::shared_ptr<const TextStyle> material;
    // Whether the material's gradient is drawn (a text may switch it off and on again).
    bool colorGradient = true;

    // The material by name from the style library; an unknown name keeps the current one (logged).
    bool SetMaterial(std::string_view name);
    // Asset name of the material, empty without one.
    std::string MaterialName() const { return material ? material->name : std::string(); }
    // What the material's face does to the colour (white without one).
    Color FaceTint() const { return material ? material->face : Color::White(); }

    // The style drawing uses at `canvasScale` screen pixels per unit in a rectangle `rectWidth`
    // screen pixels wide.
    TextRenderStyle StyleFor(float canvasScale, float rectWidth) const;
    // Size the text needs in canvas units, unwrapped (or wrapped at `width` units when positive).
    Vec2 PreferredSize(float width = 0.f) const;
};

}  // namespace engine
