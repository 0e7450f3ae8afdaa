#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Game {

// A short, small shake of the main camera for a hit on the hero or a blast over the screen. It moves
// the camera's local position by a fading offset and takes exactly that offset back, frame by frame
// and at the end, so the follow (the camera hangs under the hero) is never disturbed. One component
// per camera, added by the first shake; a shake while one runs keeps the stronger and the longer.
// With the screen-shake option off nothing moves, and turning it off stops a running shake.
class CameraShake : public engine::Component {
  public:
    struct Kick {
        float amplitude = 0.f;  // world units along each axis at the start, fading to none
        float seconds = 0.f;
    };
    static constexpr Kick kHeroHurt{0.05f, 0.16f};
    static constexpr Kick kBlast{0.1f, 0.3f};
    // Swings per second along x and y: fast enough to read as a jolt, not a sway.
    static constexpr float kFrequencyX = 23.f;
    static constexpr float kFrequencyY = 17.f;

    // Shakes the main camera (none: nothing happens).
    static void ShakeMain(Kick kick);

    void Shake(Kick kick);
    // Takes the offset back now.
    void Stop();
    bool Shaking() const { return amplitude_ > 0.f; }
    // The offset the camera carries now.
    engine::Vec2 Offset() const { return applied_; }

    void LateUpdate() override;
    void OnDisable() override { Stop(); }

  private:
    void Apply(engine::Vec2 offset);

    float amplitude_ = 0.f;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
    engine::Vec2 applied_{};
    engine::Vec2 base_{};
    engine::Vec2 written_{};
    // The parent the offset was applied under; a camera moved to another has no offset of ours left.
    engine::Transform* parent_ = nullptr;
};

}  // namespace Game
