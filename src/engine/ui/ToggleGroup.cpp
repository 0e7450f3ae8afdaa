/*
 * Holds references to the registered toggles and enforces how many of them may be on. Toggle::Set
 * calls AnyTogglesOn and NotifyToggleOn to apply the rule on each change, while EnsureValidState
 * repairs the state at start. Loops that raise events run over the copy from Toggles(), so a
 * listener that registers or unregisters a toggle does not disturb them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

// Registering twice keeps the first entry and its place in the order. Dead references are dropped
// on the way.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.GetLive(); });
    for (auto& r : toggles_)
        if (r.GetLive() == &toggle)
            return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r.GetLive() || r.GetLive() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : Toggles())
        if (t != &toggle && t->IsOn()) {
            // Straight to the field: the group's own rule must not turn it back on.
            t->isOn_ = false;
            // Toggle::Set was bypassed, so the graphic and the event are handled here, the graphic
            // first so that listeners see it up to date.
            t->RefreshGraphic();
            if (notify)
                t->onValueChanged.Emit(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.GetLive(); t && t->IsOn())
            return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn())
            out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.GetLive())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    for (Toggle* t : Toggles())
        t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    auto all = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty())
        all.front()->SetIsOn(true);
    // Collected again because the step above may have turned one on. With B and C on, in that
    // registration order, B stays and C goes off with an event.
    auto on = ActiveToggles();
    if (on.size() > 1)
        NotifyToggleOn(*on.front(), true);
}

}  // namespace engine
