#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class SceneObject;

enum PointerEventKind : unsigned {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kBeginDrag = 1u << 5,
    kDrag = 1u << 6,
    kEndDrag = 1u << 7,
    kAllPointerEvents = 0xFFu,
};

struct PointerEventData {
    PointerId pointerId = kMousePointer;
    Vec2 position{};  // screen pixels
    Vec2 delta{};     // since the previous event of this pointer
    Vec2 pressPosition{};
    SceneObject* hovered = nullptr;  // topmost raycast hit under the pointer
    SceneObject* press = nullptr;    // the object that took the down
    bool dragging = false;
};

// Implemented by components that take pointer events from the UI. An event goes to the nearest
// object, from the one hit up through its parents, that has a handler for that kind of event, and to
// every such handler on it; enter and exit go to all of them along the way.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // Which kinds this handler takes (a mask of PointerEventKind).
    virtual unsigned HandledPointerEvents() const { return kAllPointerEvents; }
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
