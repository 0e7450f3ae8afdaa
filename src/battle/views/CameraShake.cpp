/*
 * Shakes the camera by adding a fading two-axis wave to its local position in LateUpdate.
 * ShakeMain finds or creates the component on the main camera, Shake merges a new kick into the
 * running one, and Apply is the single place that writes the position. Stop works through Apply
 * too, with a zero offset.
 */
#include "battle/views/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/PlayOptions.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void CameraShake::ShakeMain(Kick kick) {
    if (!PlayOptions::Current().ScreenShake())
        return;
    engine::Camera* cam = engine::Camera::Main();
    if (!cam)
        return;
    engine::SceneObject& obj = cam->GetObject();
    CameraShake* shake = obj.GetComponent<CameraShake>();
    if (!shake)
        shake = &obj.AddComponent<CameraShake>();
    shake->Shake(kick);
}

void CameraShake::Shake(Kick kick) {
    if (kick.amplitude <= 0.f || kick.seconds <= 0.f || !PlayOptions::Current().ScreenShake())
        return;
    // Compares what is left of the running shake, not its starting values. A blast of 0.1 over 0.3
    // seconds is down to 0.05 with 0.15 seconds left at half time; a hero hit then gives 0.05 over
    // 0.16 seconds.
    const float left = Shaking() ? duration_ - elapsed_ : 0.f;
    const float now = Shaking() ? amplitude_ * (1.f - elapsed_ / duration_) : 0.f;
    amplitude_ = std::max(now, kick.amplitude);
    duration_ = std::max(left, kick.seconds);
    elapsed_ = 0.f;
}

void CameraShake::Stop() {
    amplitude_ = duration_ = elapsed_ = 0.f;
    Apply({});
}

void CameraShake::LateUpdate() {
    if (!Shaking())
        return;
    if (!PlayOptions::Current().ScreenShake()) {
        Stop();
        return;
    }
    elapsed_ += engine::Engine::Get().DeltaTime();
    // Ends before the fade is computed, which would turn negative past the duration.
    if (elapsed_ >= duration_) {
        Stop();
        return;
    }
    const float fade = amplitude_ * (1.f - elapsed_ / duration_);
    constexpr float kTau = 2.f * std::numbers::pi_v<float>;
    Apply({fade * std::sin(kTau * kFrequencyX * elapsed_), fade * std::cos(kTau * kFrequencyY * elapsed_)});
}

void CameraShake::Apply(engine::Vec2 offset) {
    engine::Transform& t = GetTransform();
    engine::Vec3& at = t.localPosition;
    if (t.Parent() != parent_) {
        // Moved under another parent since: what we added went with the old place.
        parent_ = t.Parent();
        applied_ = {};
        base_ = written_ = {at.x, at.y};
    }
    // Exactly the place without our offset, so that many shakes leave no drift; a place someone else
    // set meanwhile becomes the new one.
    if (at.x != written_.x || at.y != written_.y)
        base_ = {at.x - applied_.x, at.y - applied_.y};
    // Built from the base and not from the last position, so rounding does not add up. If the
    // camera was moved from 1.05 to 2.05 under an offset of 0.05, the base is now 2.0.
    at.x = base_.x + offset.x;
    at.y = base_.y + offset.y;
    written_ = {at.x, at.y};
    applied_ = offset;
}

}  // namespace Game
