#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/SpritePixels.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Where a point `pos` screen pixels into a sliced span of `size` falls in the sprite, as a fraction:
// the borders keep their sprite size (times `scale`), the middle stretches.
float SliceFraction(float pos, float size, float b0, float b1, float region, float scale) {
    if (region <= 0.f)
        return size > 0.f ? pos / size : 0.f;
    float s0 = b0 * scale, s1 = b1 * scale;
    if (s0 + s1 > size && s0 + s1 > 0.f) {
        float f = size / (s0 + s1);
        s0 *= f, s1 *= f;
    }
    if (pos < s0)
        return s0 > 0.f ? pos / s0 * (b0 / region) : 0.f;
    if (pos > size - s1)
        return s1 > 0.f ? 1.f - (size - pos) / s1 * (b1 / region) : 1.f;
    float mid = size - s0 - s1;
    float t = mid > 0.f ? (pos - s0) / mid : 0.f;
    return (b0 + t * (region - b0 - b1)) / region;
}

}  // namespace

bool Image::HitTest(Vec2 p) const {
    if (alphaHitTestMinimumThreshold <= 0.f || sprite.empty())
        return true;
    const RectTransform* rt = GetRectTransform();
    if (!rt)
        return true;
    Rect r = rt->ScreenRect();
    if (r.w <= 0.f || r.h <= 0.f)
        return false;
    const SpriteImage* img = SpritePixels::Find(sprite);
    if (!img)
        return true;  // unreadable pixels: the rectangle decides (already logged)
    // The part of the sprite this image shows, in reference pixels.
    Rect region = spriteRect.w > 0.f && spriteRect.h > 0.f
                      ? spriteRect
                      : Rect{0.f, 0.f, img->referenceWidth, img->referenceHeight};
    float fx, fy;
    if (type == ImageType::Sliced) {
        float scale = rt->Layout().canvasScale;
        fx = SliceFraction(p.x - r.x, r.w, border.left, border.right, region.w, scale);
        fy = SliceFraction(p.y - r.y, r.h, border.top, border.bottom, region.h, scale);
    } else {
        fx = (p.x - r.x) / r.w;
        fy = (p.y - r.y) / r.h;
    }
    fx = std::clamp(fx, 0.f, 1.f);
    fy = std::clamp(fy, 0.f, 1.f);
    float u = img->referenceWidth > 0.f ? (region.x + fx * region.w) / img->referenceWidth : fx;
    float v = img->referenceHeight > 0.f ? (region.y + fy * region.h) / img->referenceHeight : fy;
    return img->AlphaAt(u, v) >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
