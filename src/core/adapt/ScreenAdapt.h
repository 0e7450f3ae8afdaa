#pragma once

#include "core/GameConfig.h"

namespace Game {

// The 16:9 reference view: 1920 x 1080 pixels at 100 pixels per unit, half height 5.4 units.
struct ScreenAdapt {
    static constexpr float kReferenceAspect = 1920.f / 1080.f;

    // Camera half-height for a screen of that aspect: horizontal adaptation keeps the 19.2-unit width on
    // wider screens, vertical adaptation keeps the height on taller ones.
    static float CameraHalfHeight(AdaptType type, float aspect);
    // Canvas scaler match: width (0) on screens wider than 16:9, height (1) otherwise.
    static float CanvasMatch(float aspect) { return aspect > kReferenceAspect ? 0.f : 1.f; }
};

}  // namespace Game
