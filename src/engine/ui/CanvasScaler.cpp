/*
 * Computes the canvas scale for a screen size, falling back to 1 when its inputs are not usable.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(float screenW, float screenH) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 1e-6f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenW <= 0.f || screenH <= 0.f)
        return 1.f;
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // For 3840x1080 against 1920x1080, lw is 1 and lh is 0; a match of 0.5 gives 2^0.5, about
    // 1.41.
    float lw = std::log2(screenW / referenceResolution.x);
    float lh = std::log2(screenH / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
