/*
 * Adjusts the camera's half-height to the screen's aspect, using the standard value for an aspect
 * of zero or less.
 */
#include "core/adapt/ScreenAdapt.h"

namespace Game {

float ScreenAdapt::CameraHalfHeight(AdaptType type, float aspect) {
    constexpr float kHalf = static_cast<float>(GameConfig::StandardSize);
    if (aspect <= 0.f)
        return kHalf;
    if (type == AdaptType::Horizontal)
        return aspect < kReferenceAspect ? kHalf : kHalf * kReferenceAspect / aspect;
    // With a half-height of 5.4, a 4:3 screen gets 7.2, which keeps 19.2 units of width.
    return aspect > kReferenceAspect ? kHalf : kHalf * kReferenceAspect / aspect;
}

}  // namespace Game
