#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Game {

// Flips an info card into place: from tipped back 80 degrees about x to its rest rotation.
class InfoRotateTweenComp : public engine::Component {
  public:
    static constexpr float kTippedBack = 80.f;

    void Awake() override;
    void OnDestroy() override;
    void Play();
    void Stop();
    bool Playing() const;

    float duration = 0.3f;

  private:
    engine::Vec3 rest_{};
    engine::Tween rotateTween;
};

}  // namespace Game
