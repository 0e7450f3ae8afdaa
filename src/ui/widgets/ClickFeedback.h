#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Game {

class AudioMgr;

// The press pop shared by buttons and toggles: a jump to (1.1, 1.1, 1) that settles back on the rest
// scale. The rest scale is taken while no pop runs, so a press during a pop settles on the real rest
// scale rather than on the half-way scale of the pop it cuts short.
class ClickPop {
  public:
    static constexpr float kDuration = 0.2f;
    static constexpr engine::Vec3 kPeak{1.1f, 1.1f, 1.f};

    void Play(engine::Transform& t);
    // Ends a running pop at the rest scale (a hidden control must not come back half-way).
    void Settle(engine::Transform& t);
    bool Playing() const { return tween_.IsActive(); }
    engine::Vec3 RestScale() const { return rest_; }

  private:
    engine::Tween tween_;
    engine::Vec3 rest_{1.f, 1.f, 1.f};
};

// The click sound once at its fixed volume, when there is an audio manager to play it.
inline constexpr float kClickVolume = 0.7f;
void PlayClickSound(AudioMgr* audioMgr, int audioId);

}  // namespace Game
