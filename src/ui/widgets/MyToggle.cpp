/*
 * Runs a click as a chain: sound, the engine's flip with its listeners, the pop, then the tutorial
 * step. A listener can hide or destroy this toggle during the flip, so the pop plays only if it is
 * still active.
 */
#include "ui/widgets/MyToggle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/tutorial/GuideBase.h"
#include "world/AudioMgr.h"

namespace Game {

void MyToggle::InjectFields(Injection::Injector& injector) {
    audioMgr = injector.Get<AudioMgr>();
}

void MyToggle::Awake() {
    engine::Toggle::Awake();
    guideBase = GetObject().GetComponent<GuideBase>();
}

void MyToggle::OnDisable() {
    engine::Toggle::OnDisable();
    pop_.Settle(GetTransform());
}

void MyToggle::OnPointerClick(engine::PointerEventData& e) {
    PlayClickSound(audioMgr, DefaultAudio);
    engine::Toggle::OnPointerClick(e);
    if (!IsDestroyed() && IsActiveAndEnabled())
        pop_.Play(GetTransform());
    if (GuideBase* guide = guideBase.GetLive())
        guide->ExcuteGuide();
}

}  // namespace Game
