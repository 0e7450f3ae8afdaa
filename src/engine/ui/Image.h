#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left.
struct SliceBorder {
    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;
    bool operator==(const SliceBorder&) const = default;
};

// A UI picture: a sprite region or, without a sprite, a solid colour. Filled images show fillAmount
// of themselves (loading bars, cool-downs); sliced ones keep their border at reference size.
class Image : public Graphic {
  public:
    std::string sprite;  // PNG path relative to the content directory; empty: solid colour
    Rect spriteRect{};   // region in pixels, top-left origin; zero size: the whole image
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;  // 0..1, clamped when drawn
    SliceBorder border;      // sprite pixels, for Sliced
    // A pointer on a pixel less opaque than this passes through (0: the whole rectangle takes it).
    float alphaHitTestMinimumThreshold = 0.f;

    bool HitTest(Vec2 screen) const override;

    void SetSprite(std::string path, Rect region = {}) {
        sprite = std::move(path);
        spriteRect = region;
    }
};

}  // namespace engine
