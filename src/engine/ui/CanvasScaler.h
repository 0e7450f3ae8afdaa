#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a root canvas so layouts made for the reference resolution fit any screen. With
// ScaleWithScreenSize the factor blends the width and height ratios in log space:
// 0 follows the width, 1 the height.
class CanvasScaler : public Component {
  public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.f;
    float scaleFactor = 1.f;  // ConstantPixelSize

    float ScaleFor(float screenW, float screenH) const;
};

}  // namespace engine
