#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A clickable control: onClick is raised on pointer up over the same button that took the down.
// The target graphic (by default the first graphic on this object) is tinted for the hover, pressed
// and disabled states. Subclasses add feedback by overriding the pointer hooks (call the base).
class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Signal<> onClick;

    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, enabled, active, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    // Raises onClick as a click would (when interactable). A toggle flips instead.
    virtual void Press();

    unsigned HandledPointerEvents() const override {
        return kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick;
    }
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

  protected:
    void RefreshTint();

  private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
