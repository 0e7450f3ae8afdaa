/*
 * Flips an on/off state, shows it through the check graphic and keeps it in line with an optional
 * ToggleGroup. Changes from Press and the setters meet in Set, which consults the group before it
 * raises onValueChanged. The group itself writes isOn_ directly when another toggle goes on.
 * Membership follows activity: OnEnable registers and OnDisable unregisters.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.GetLive())
        old->UnregisterToggle(*this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && IsActiveAndEnabled())
        group->RegisterToggle(*this);
    // Joining a group that already has a toggle on must not leave two on.
    if (group && isOn_ && IsActiveAndEnabled())
        group->NotifyToggleOn(*this, true);
}

void Toggle::Press() {
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::Awake() {
    Button::Awake();
    RefreshGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.GetLive()) {
        g->RegisterToggle(*this);
        // It may have been on while disabled, when the group could not see it, so the others go
        // off now.
        if (isOn_)
            g->NotifyToggleOn(*this, true);
    }
    RefreshGraphic();
}

void Toggle::OnDisable() {
    Button::OnDisable();
    if (ToggleGroup* g = group_.GetLive())
        g->UnregisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.GetLive())
        g->UnregisterToggle(*this);
}

// Switching off the only toggle on, in a group without allowSwitchOff, sets isOn_ to false, finds
// none on and sets it back to true. isOn_ then differs from `on`, so no event is raised.
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_)
        return;
    isOn_ = on;
    ToggleGroup* g = group_.GetLive();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    RefreshGraphic();
    if (notify && isOn_ == on)
        onValueChanged.Emit(isOn_);
}

void Toggle::RefreshGraphic() {
    if (Graphic* g = graphic.GetLive())
        g->SetEnabled(isOn_);
}

}  // namespace engine
