#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"

namespace engine {

class ToggleGroup;

// An on/off control. It is a Button underneath (tint states, interactable, the pointer hooks a
// subclass may extend), but a click flips isOn instead of raising onClick. The check graphic is
// shown only while on. In a group, turning one on turns the others off.
class Toggle : public Button {
  public:
    Signal<bool> onValueChanged;
    Ref<Graphic> graphic;  // the checkmark

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.GetLive(); }
    // Leaves the old group and joins the new one (null: none).
    void SetGroup(ToggleGroup* group);

    void Press() override;

    void Awake() override;
    void Start() override { RefreshGraphic(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void RefreshGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
