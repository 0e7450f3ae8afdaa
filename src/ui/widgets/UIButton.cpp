/*
 * Runs a click in order: sound, the engine's click, the pop, the tutorial step. The engine's click
 * raises onClick, which Awake has linked to OnClickNotify, so listeners may have hidden the button
 * before the pop is considered.
 */
#include "ui/widgets/UIButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/tutorial/GuideBase.h"
#include "world/AudioMgr.h"

namespace Game {

void UIButton::InjectFields(Injection::Injector& injector) {
    audioMgr = injector.Get<AudioMgr>();
}

void UIButton::Awake() {
    engine::Button::Awake();
    rectTransform = GetObject().GetComponent<engine::RectTransform>();
    guideBase = GetObject().GetComponent<GuideBase>();
    // ID is read at the click, so a number given after Awake still counts.
    clickNotify_ = onClick.Connect([this] { OnClickNotify.Emit(ID); });
}

void UIButton::OnDisable() {
    engine::Button::OnDisable();
    pop_.Settle(GetTransform());
}

void UIButton::OnDestroy() {
    clickNotify_.Reset();
}

void UIButton::OnPointerClick(engine::PointerEventData& e) {
    PlayClickSound(audioMgr, DefaultAudio);
    engine::Button::OnPointerClick(e);
    // A click that hid or destroyed its own button leaves nothing to pop.
    if (!IsDestroyed() && IsActiveAndEnabled())
        pop_.Play(GetTransform());
    if (GuideBase* guide = guideBase.GetLive())
        guide->ExcuteGuide();
}

void UIIgnoreAlphaButton::Awake() {
    UIButton::Awake();
    // Copied once, so later changes to alpahThreshold do not reach the image.
    if (auto* image = GetObject().GetComponent<engine::Image>())
        image->alphaHitTestMinimumThreshold = alpahThreshold;
}

}  // namespace Game
