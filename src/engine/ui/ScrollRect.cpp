/*
 * Scrolls a content rectangle by writing its anchoredPosition, from drags, from normalised
 * positions and from the glide after a drag. Range checks compare content and view in canvas
 * units, while dragging and velocity use the content parent's units; MoveContent converts between
 * the two. A drag records its start in OnBeginDrag, OnDrag places the content relative to it, and
 * LateUpdate measures the velocity that later drives the glide. LateUpdate also reports position
 * changes, whatever caused them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.w : r.h;
}
// Returns a reference, so callers can write one axis by index: 0 is x, 1 is y.
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Scale from the content's parent units to canvas units.
Vec2 ParentScale(const RectTransform& content) {
    const SceneObject* parent = content.GetObject().Parent();
    return parent ? UiLayout::Of(*parent).scale : Vec2{1.f, 1.f};
}

// A parent scaled to zero yields no movement instead of an infinite one.
float SafeDiv(float a, float b) {
    return std::fabs(b) > 1e-6f ? a / b : 0.f;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.GetLive())
        return v;
    return GetObject().GetComponent<RectTransform>();
}

// On false the output rectangles are left unfilled, so callers must check the result first.
bool ScrollRect::Bounds(Rect& c, Rect& v) const {
    RectTransform* ct = content.GetLive();
    RectTransform* vt = View();
    if (!ct || !vt)
        return false;
    c = ct->CanvasRect();
    v = vt->CanvasRect();
    return true;
}

float ScrollRect::Normalized(int axis) const {
    Rect c, v;
    if (!Bounds(c, v))
        return 0.f;
    float hidden = Size(c, axis) - Size(v, axis);
    // With nothing hidden there is no range to divide by: the result is 1 if the content starts
    // left of or below the view, otherwise 0.
    if (hidden <= 1e-4f)
        return Min(v, axis) > Min(c, axis) + 1e-4f ? 1.f : 0.f;
    // A view from 0 to 100 over content from -50 to 250 hides 200 and reads 50 / 200 = 0.25.
    return (Min(v, axis) - Min(c, axis)) / hidden;
}

// Inverse of Normalized along one axis. It leaves the velocity alone, so a running glide carries
// on from the new place, and during a drag the next OnDrag overrides it.
void ScrollRect::SetNormalized(int axis, float value) {
    Rect c, v;
    // A position computed from an empty or single page list can be 0/0: it must not move anything.
    if (!Bounds(c, v) || !std::isfinite(value))
        return;
    if (movementType == ScrollMovement::Clamped)
        value = std::clamp(value, 0.f, 1.f);
    float hidden = Size(c, axis) - Size(v, axis);
    // Clamped content smaller than the view would have a negative range; zero lines up the left or
    // bottom edges for any value.
    if (hidden <= 1e-4f && movementType == ScrollMovement::Clamped)
        hidden = 0.f;
    float wantedMin = Min(v, axis) - value * hidden;
    Vec2 delta{};
    At(delta, axis) = wantedMin - Min(c, axis);
    MoveContent(delta, false);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}

// A delta of 10 canvas units under a parent scale of 2 changes anchoredPosition by 5. A zero delta
// with clamp set just pulls the content back into range.
void ScrollRect::MoveContent(Vec2 delta, bool clamp) {
    RectTransform* ct = content.GetLive();
    if (!ct)
        return;
    Vec2 s = ParentScale(*ct);
    ct->anchoredPosition += Vec2{SafeDiv(delta.x, s.x), SafeDiv(delta.y, s.y)};
    if (clamp && movementType == ScrollMovement::Clamped) {
        // Must follow the move above, because ClampOffset measures the content where it now
        // stands.
        Vec2 off = ClampOffset();
        ct->anchoredPosition += Vec2{SafeDiv(off.x, s.x), SafeDiv(off.y, s.y)};
    }
}

// With a view from 0 to 100, content from 20 to 320 leaves a gap on the left and gets -20. An axis
// already in range gets 0.
Vec2 ScrollRect::ClampOffset() const {
    Rect c, v;
    Vec2 off{};
    if (!Bounds(c, v))
        return off;
    for (int axis = 0; axis < 2; ++axis) {
        float cmin = Min(c, axis), cmax = cmin + Size(c, axis);
        float vmin = Min(v, axis), vmax = vmin + Size(v, axis);
        if (Size(c, axis) >= Size(v, axis)) {
            // Content larger than the view must cover it.
            if (cmin > vmin)
                At(off, axis) = vmin - cmin;
            else if (cmax < vmax)
                At(off, axis) = vmax - cmax;
        } else {
            // Smaller content stays inside it.
            if (cmin < vmin)
                At(off, axis) = vmin - cmin;
            else if (cmax > vmax)
                At(off, axis) = vmax - cmax;
        }
    }
    return off;
}

// Gives the point in the units of anchoredPosition, so differences can be added to it directly.
// Without a content parent the screen point is returned unchanged.
Vec2 ScrollRect::PointerInContentParent(Vec2 screen) const {
    RectTransform* ct = content.GetLive();
    const SceneObject* parent = ct ? ct->GetObject().Parent() : nullptr;
    return parent ? UiLayout::Of(*parent).ScreenToLocal(screen) : screen;
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    // A press catches content that is still gliding.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* ct = content.GetLive();
    if (ct && IsActiveAndEnabled()) {
        dragging_ = true;
        velocity_ = {};
        // Measured from the press, not the current position, so the distance covered before the
        // drag was recognised is not lost.
        pointerStart_ = PointerInContentParent(e.pressPosition);
        contentStart_ = ct->anchoredPosition;
        prevPosition_ = ct->anchoredPosition;
    }
    onBeginDrag.Emit(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* ct = content.GetLive();
    if (dragging_ && ct) {
        // Always taken from the drag's start, so clamping adds no drift: a pointer pulled past the
        // edge must come back before the content follows.
        Vec2 delta = PointerInContentParent(e.position) - pointerStart_;
        Vec2 pos = contentStart_;
        if (horizontal)
            pos.x += delta.x;
        if (vertical)
            pos.y += delta.y;
        ct->anchoredPosition = pos;
        if (movementType == ScrollMovement::Clamped)
            MoveContent({}, true);
    }
    onDrag.Emit(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    dragging_ = false;
    onEndDrag.Emit(e);
}

void ScrollRect::LateUpdate() {
    RectTransform* ct = content.GetLive();
    if (!ct)
        return;
    Engine* engine = Engine::TryGet();
    float dt = engine ? engine->UnscaledDeltaTime() : 0.f;
    if (dragging_) {
        // Overwritten on every timed frame of the drag, so holding still before release leaves no
        // glide.
        if (dt > 0.f)
            velocity_ = (ct->anchoredPosition - prevPosition_) * (1.f / dt);
    } else if (inertia && (velocity_.x != 0.f || velocity_.y != 0.f) && dt > 0.f) {
        // Raising the rate to dt makes the decay independent of frame rate: 0.135 over half a
        // second keeps about 0.37, and two such steps keep 0.135.
        float keep = std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
        velocity_ = velocity_ * keep;
        // Exponential decay never quite reaches zero, so slow movement is cut off here.
        if (std::fabs(velocity_.x) < 1.f)
            velocity_.x = 0.f;
        if (std::fabs(velocity_.y) < 1.f)
            velocity_.y = 0.f;
        if (!horizontal)
            velocity_.x = 0.f;
        if (!vertical)
            velocity_.y = 0.f;
        ct->anchoredPosition += velocity_ * dt;
        if (movementType == ScrollMovement::Clamped) {
            Vec2 before = ct->anchoredPosition;
            MoveContent({}, true);
            // Hitting an edge stops the glide on that axis.
            if (ct->anchoredPosition.x != before.x)
                velocity_.x = 0.f;
            if (ct->anchoredPosition.y != before.y)
                velocity_.y = 0.f;
        }
    } else if (!inertia) {
        velocity_ = {};
    }
    // Stored after all movement, as the starting point for the next frame's velocity.
    prevPosition_ = ct->anchoredPosition;
    Vec2 n = NormalizedPosition();
    // The initial (-1, -1) normally makes the first update emit. A change made by a handler is
    // noticed on the next update.
    if (n.x != lastNormalized_.x || n.y != lastNormalized_.y) {
        lastNormalized_ = n;
        onValueChanged.Emit(n);
    }
}

}  // namespace engine
