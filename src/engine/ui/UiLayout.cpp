/*
 * Computes where a UI node lies by composing layouts from the root canvas down. Of climbs to the
 * root by recursion and applies Child once per level on the way back. The other methods convert a
 * finished layout between local space, canvas space and y-down screen pixels.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// An axis scaled to zero has no inverse; ScreenToLocal then yields 0 rather than infinity.
float SafeDiv(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.f;
}

}  // namespace

// A 1920 by 1080 screen at scale 2 gives size 960 by 540, origin (480, 270) and rectMin (-480,
// -270), so the root's pivot is its centre.
UiLayout UiLayout::Root(float screenW, float screenH, float canvasScale) {
    UiLayout l;
    l.canvasScale = canvasScale > 1e-6f ? canvasScale : 1.f;
    l.screenHeight = screenH;
    l.size = {screenW / l.canvasScale, screenH / l.canvasScale};
    l.origin = l.size * 0.5f;
    l.rectMin = l.size * -0.5f;
    return l;
}

UiLayout UiLayout::Child(const RectTransform* rt, Vec2 localScale) const {
    UiLayout c = *this;
    // Without a RectTransform the parent's layout is returned whole, and localScale is not
    // applied.
    if (!rt)
        return c;
    // Example: in a 200 by 100 parent with rectMin (-100, -50), anchors (0, 0) to (1, 0) span
    // (200, 0). A sizeDelta of (-20, 30) makes the size 180 by 30. With a centred pivot and
    // anchoredPosition (0, 15), the pivot lands at (0, -35).
    Vec2 aMin{rectMin.x + rt->anchorMin.x * size.x, rectMin.y + rt->anchorMin.y * size.y};
    Vec2 aMax{rectMin.x + rt->anchorMax.x * size.x, rectMin.y + rt->anchorMax.y * size.y};
    Vec2 span = aMax - aMin;
    c.size = span + rt->sizeDelta;
    Vec2 pivotInParent{aMin.x + span.x * rt->pivot.x + rt->anchoredPosition.x,
                       aMin.y + span.y * rt->pivot.y + rt->anchoredPosition.y};
    // The parent's scale places the pivot; the node's own localScale affects only what lies inside
    // it.
    c.origin = {origin.x + scale.x * pivotInParent.x, origin.y + scale.y * pivotInParent.y};
    c.scale = {scale.x * localScale.x, scale.y * localScale.y};
    c.rectMin = {-rt->pivot.x * c.size.x, -rt->pivot.y * c.size.y};
    return c;
}

Rect UiLayout::CanvasRect() const {
    // A negative scale swaps the edges, hence the min and fabs below.
    float x0 = origin.x + scale.x * rectMin.x;
    float x1 = origin.x + scale.x * (rectMin.x + size.x);
    float y0 = origin.y + scale.y * rectMin.y;
    float y1 = origin.y + scale.y * (rectMin.y + size.y);
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Rect UiLayout::ScreenRect() const {
    Rect c = CanvasRect();
    // The top edge in y-up space becomes the screen y: y 100 and height 50 at scale 2 on a 1080
    // screen give 780.
    return {c.x * canvasScale, screenHeight - (c.y + c.h) * canvasScale, c.w * canvasScale,
            c.h * canvasScale};
}

Vec2 UiLayout::LocalToScreen(Vec2 local) const {
    Vec2 cs{origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    return {cs.x * canvasScale, screenHeight - cs.y * canvasScale};
}

Vec2 UiLayout::ScreenToLocal(Vec2 screen) const {
    Vec2 cs{screen.x / canvasScale, (screenHeight - screen.y) / canvasScale};
    return {SafeDiv(cs.x - origin.x, scale.x), SafeDiv(cs.y - origin.y, scale.y)};
}

UiLayout UiLayout::Of(const SceneObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    const SceneObject* parent = object.Parent();
    // The root canvas always fills the screen, so its own RectTransform and localScale are not
    // read.
    if (canvas && canvas->IsRoot()) {
        Vec2 s = Camera::ScreenSize();
        return Root(s.x, s.y, canvas->ScaleFactor());
    }
    if (!parent) {
        Vec2 s = Camera::ScreenSize();
        UiLayout root = Root(s.x, s.y, 1.f);
        return root.Child(object.GetComponent<RectTransform>(), object.GetTransform().localScale.XY());
    }
    return Of(*parent).Child(object.GetComponent<RectTransform>(), object.GetTransform().localScale.XY());
}

}  // namespace engine
