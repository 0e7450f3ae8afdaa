#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Clamped };

// Moves a content rectangle inside a viewport by dragging. Normalised positions run 0..1 over the
// part of the content that does not fit (0 = left or bottom edges aligned, 1 = right or top); content
// that fits has nothing to scroll and reads 0. Begin, drag and end are forwarded as signals, and the
// hooks are virtual, so a pager can listen or subclass.
class ScrollRect : public Component, public PointerHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    Signal<Vec2> onValueChanged;  // the normalised position
    Signal<PointerEventData&> onBeginDrag;
    Signal<PointerEventData&> onDrag;
    Signal<PointerEventData&> onEndDrag;

    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    unsigned HandledPointerEvents() const override { return kPointerDown | kBeginDrag | kDrag | kEndDrag; }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void LateUpdate() override;

  private:
    RectTransform* View() const;
    // Content and viewport rectangles in canvas units.
    bool Bounds(Rect& contentRect, Rect& viewRect) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    // Moves the content by `delta` canvas units, clamped when asked.
    void MoveContent(Vec2 delta, bool clamp);
    // How far (canvas units) the content must move to be back in its clamped range.
    Vec2 ClampOffset() const;
    Vec2 PointerInContentParent(Vec2 screen) const;

    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    Vec2 velocity_{};  // content parent units per second
    Vec2 lastNormalized_{-1.f, -1.f};
};

}  // namespace engine
