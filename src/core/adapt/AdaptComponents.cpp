/*
 * Fits the camera, backgrounds and UI canvas to the screen's shape and shows the frame rate.
 * MainCameraAdapt sets the camera's half-height in Awake, and the two backgrounds scale from that
 * value in Start, so they depend on the camera having been fitted first. Each adapter runs once
 * and does not follow later changes of screen size.
 */
#include "core/adapt/AdaptComponents.h"

#include <cmath>
#include <string>

#include "core/adapt/ScreenAdapt.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

namespace Game {
namespace {

float ScreenAspect() {
    engine::Engine& e = engine::Engine::Get();
    return static_cast<float>(e.ScreenWidth()) / static_cast<float>(e.ScreenHeight());
}

// Without a main camera the standard size makes the ratio 1, leaving backgrounds at their
// reference scale.
float CameraHalfHeightNow() {
    engine::Camera* cam = engine::Camera::Main();
    return cam ? cam->orthographicSize : static_cast<float>(GameConfig::StandardSize);
}

}  // namespace

void MainCameraAdapt::Awake() {
    if (auto* cam = GetObject().GetComponent<engine::Camera>())
        cam->orthographicSize = ScreenAdapt::CameraHalfHeight(GameConfig::ScreenAdaptType, ScreenAspect());
}

void AdaptBg::Start() {
    auto* sprite = GetObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite)
        return;
    // At the standard half-height this is 19.2, so the horizontal case gives 19.2 x 10.8 units
    // (0.5625 is 9/16).
    float w = CameraHalfHeightNow() / static_cast<float>(GameConfig::StandardSize) * 19.2f;
    sprite->drawMode = engine::SpriteDrawMode::Sized;
    sprite->size = GameConfig::ScreenAdaptType == AdaptType::Horizontal ? engine::Vec2{w, w * 0.5625f}
                                                                        : engine::Vec2{w / 0.5625f, w};
}

void AdaptSpineBg::Start() {
    float k = CameraHalfHeightNow() / static_cast<float>(GameConfig::StandardSize);
    auto& s = GetTransform().localScale;
    // Multiplies the scale already set on the object, so a second run would compound it.
    s.x *= k;
    s.y *= k;
}

void AdaptUICanvas::Awake() {
    if (auto* scaler = GetObject().GetComponent<engine::CanvasScaler>()) {
        scaler->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920.f, 1080.f};
        scaler->matchWidthOrHeight = ScreenAdapt::CanvasMatch(ScreenAspect());
    }
}

void FpsCounter::Update() {
    engine::Engine& e = engine::Engine::Get();
    ++frames_;
    since_ += e.UnscaledDeltaTime();
    if (since_ < 0.5)
        return;
    // 30 frames in 0.5 seconds show as 60. since_ is at least 0.5 here, so the division is never
    // by zero.
    if (auto* text = GetObject().GetComponent<engine::Text>())
        text->text = std::to_string(static_cast<int>(std::lround(frames_ / since_)));
    frames_ = 0;
    since_ = 0.0;
}

}  // namespace Game
