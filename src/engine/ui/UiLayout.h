#pragma once

#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class SceneObject;

// Where one UI node sits. Canvas space is the root canvas' rectangle in canvas units (screen pixels
// ÷ the canvas scale), origin bottom-left, y up. Each node has a local space whose origin is its
// pivot; `scale` maps local units to canvas units (the product of localScale down the hierarchy).
struct UiLayout {
    Vec2 origin{};  // canvas-space position of the node's pivot
    Vec2 scale{1.f, 1.f};
    Vec2 rectMin{};  // the node's rectangle in its local space
    Vec2 size{};
    float canvasScale = 1.f;   // screen pixels per canvas unit
    float screenHeight = 0.f;  // pixels, to turn y up into y down

    // The full-screen rectangle of a root canvas.
    static UiLayout Root(float screenW, float screenH, float canvasScale);
    // The layout of a child node: a RectTransform places it, an object without one takes its parent's.
    UiLayout Child(const RectTransform* rect, Vec2 localScale) const;

    // Canvas-space rectangle (x, y = bottom-left).
    Rect CanvasRect() const;
    // Screen rectangle in pixels (x, y = top-left).
    Rect ScreenRect() const;
    Vec2 LocalToScreen(Vec2 local) const;
    Vec2 ScreenToLocal(Vec2 screen) const;

    // Layout of any object: walks up to its root canvas (an object under no canvas is laid out
    // against the whole screen at scale 1).
    static UiLayout Of(const SceneObject& object);
};

}  // namespace engine
