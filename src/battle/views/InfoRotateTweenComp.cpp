/*
 * Tweens a card's local rotation back to the one recorded in Awake, which therefore has to run
 * before Play or Stop.
 */
#include "battle/views/InfoRotateTweenComp.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Game {

void InfoRotateTweenComp::Awake() {
    rest_ = GetTransform().localEulerAngles;
}

void InfoRotateTweenComp::Play() {
    // Ends a running flip first, so two tweens do not turn the same card.
    Stop();
    GetTransform().localEulerAngles = {kTippedBack, 0.f, 0.f};
    rotateTween =
        engine::tween::LocalRotate(GetTransform(), rest_, duration).SetEase(engine::Ease::OutElastic);
}

void InfoRotateTweenComp::Stop() {
    rotateTween.Kill();
    GetTransform().localEulerAngles = rest_;
}

bool InfoRotateTweenComp::Playing() const {
    return rotateTween.IsActive();
}

void InfoRotateTweenComp::OnDestroy() {
    rotateTween.Kill();
}

}  // namespace Game
