#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Input;
class Graphic;
class SceneObject;

// One graphic as the UI draws it this frame.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    UiLayout layout;
    Rect screenRect{};
    // Set under a RectMask2D: only this screen rectangle shows and takes the pointer.
    bool clipped = false;
    Rect clip{};
};

// Pointer raycasts and UI event dispatch for the primary pointer, once per logic frame. Hits are
// tested in reverse draw order, so the graphic drawn on top wins.
class UiSystem {
  public:
    UiSystem() = default;

    void ProcessInput(Input& input);

    // Every active graphic of every canvas, back to front: canvases by sorting order, each one depth
    // first in hierarchy order.
    static std::vector<UiDrawItem> CollectDrawList();
    // The object of the topmost raycast target at a screen point, or null.
    static SceneObject* Raycast(Vec2 screen);
    // Every raycast target at a screen point, topmost first.
    static std::vector<SceneObject*> RaycastAll(Vec2 screen);

    SceneObject* Hovered() const { return hovered_.Get(); }
    SceneObject* Pressed() const { return press_.Get(); }
    // The primary pointer is over a raycast target (the game ignores such touches for steering).
    bool IsPointerOverUi() const { return hovered_.Get() != nullptr; }

    float dragThreshold = 10.f;  // screen pixels before a press becomes a drag

  private:
    void Handle(const PointerEvent& e);
    void SetHovered(SceneObject* hit, PointerEventData& data);
    void Reset();

    Ref<SceneObject> hovered_;
    std::vector<Ref<SceneObject>> entered_;  // objects that got enter and await exit
    Ref<SceneObject> press_;
    Ref<SceneObject> drag_;
    PointerId pointer_ = kMousePointer;
    bool held_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_{};
    Vec2 lastPosition_{};
};

}  // namespace engine
