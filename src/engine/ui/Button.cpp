/*
 * Turns pointer events into hover and press flags, an onClick signal and a tint on the target
 * graphic. The hooks for enter, exit, down and up set a flag and then call RefreshTint, which
 * derives the colour from the flags and the current state. LateUpdate repeats that because
 * `interactable` or a CanvasGroup above can change without a pointer event.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetObject());
}

void Button::Press() {
    if (IsInteractable())
        onClick.Emit();
}

void Button::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic)
        targetGraphic = GetObject().GetComponent<Graphic>();
    RefreshTint();
}

void Button::LateUpdate() {
    RefreshTint();
}

// Clears both flags so the button does not come back looking held or hovered.
void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    RefreshTint();
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    RefreshTint();
}

void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshTint();
}

void Button::OnPointerDown(PointerEventData&) {
    // A press that begins while the button is blocked stays unpressed, even if it is unblocked
    // before release.
    pressed_ = IsInteractable();
    RefreshTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats hovered.
void Button::RefreshTint() {
    Graphic* g = targetGraphic.GetLive();
    if (!g)
        return;
    if (!IsActiveAndEnabled())
        g->stateTint = normalColor;
    else if (!IsInteractable())
        g->stateTint = disabledColor;
    else if (pressed_)
        g->stateTint = pressedColor;
    else if (hovered_)
        g->stateTint = highlightedColor;
    else
        g->stateTint = normalColor;
}

}  // namespace engine
