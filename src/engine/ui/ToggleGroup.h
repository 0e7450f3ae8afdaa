#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; without allowSwitchOff exactly one, once it has started.
// Toggles register themselves while they are active.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // `toggle` went on: every other toggle of the group goes off (raising their events if `notify`).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    // The registered toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    // Every toggle off, even in a group that otherwise keeps one on.
    void SetAllTogglesOff(bool notify = true);
    // Without allowSwitchOff and none on, the first toggle goes on.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
