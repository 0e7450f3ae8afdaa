/*
 * Plays a control's press feedback: a scale pop that remembers its rest scale, and a click sound.
 */
#include "ui/widgets/ClickFeedback.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "world/AudioMgr.h"

namespace Game {

void ClickPop::Play(engine::Transform& t) {
    if (tween_.IsActive())
        tween_.Kill();
    else
        rest_ = t.localScale;
    // The rest scale must be stored before this line, or the pop would settle at its peak.
    t.localScale = kPeak;
    tween_ = engine::tween::Scale(t, rest_, kDuration).SetEase(engine::Ease::InOutElastic);
}

void ClickPop::Settle(engine::Transform& t) {
    if (!tween_.IsActive())
        return;
    tween_.Kill();
    t.localScale = rest_;
}

void PlayClickSound(AudioMgr* audioMgr, int audioId) {
    if (audioMgr)
        audioMgr->Play(audioId, false, kClickVolume);
}

}  // namespace Game
