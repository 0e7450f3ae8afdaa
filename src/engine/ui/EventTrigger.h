#pragma once

#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// The values are stable: templates and game code store them as numbers.
enum class EventTriggerType : int {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Forwards the pointer events of its object to per-type entries. It takes every kind, so events do
// not bubble past it. A subclass extends the per-event hooks and calls the base first.
class EventTrigger : public Component, public PointerHandler {
  public:
    struct Entry {
        EventTriggerType eventID;
        Signal<PointerEventData&> callback;
    };

    // The entry of that type, added when missing.
    Signal<PointerEventData&>& Get(EventTriggerType type);
    // The entry of that type, or null.
    Entry* Find(EventTriggerType type);
    const std::vector<std::unique_ptr<Entry>>& Entries() const { return triggers_; }
    // Raises every entry of that type (also for the kinds the pointer never sends, such as Drop).
    void Execute(EventTriggerType type, PointerEventData& data);

    void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }

  private:
    std::vector<std::unique_ptr<Entry>> triggers_;
};

}  // namespace engine
