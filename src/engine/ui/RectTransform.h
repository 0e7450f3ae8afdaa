#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;

// Places a UI node inside its parent's rectangle. Anchors are fractions of the parent rectangle
// (0,0 bottom-left, 1,1 top-right); the node's size is the anchors' span plus sizeDelta; its pivot
// sits at the anchor point plus anchoredPosition. Units are canvas units (reference pixels) with y up.
// The transform's localScale scales the node and its children around the pivot.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.f, 100.f};
    Vec2 anchoredPosition{};

    // Computed on every call from the current values up the hierarchy, so it is never stale.
    UiLayout Layout() const { return UiLayout::Of(GetObject()); }
    Rect ScreenRect() const { return Layout().ScreenRect(); }
    Rect CanvasRect() const { return Layout().CanvasRect(); }
    // Own size in local units.
    Vec2 RectSize() const { return Layout().size; }
    Vec2 ScreenCenter() const { return ScreenRect().Center(); }
    bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }
    // A screen point in this node's local space (origin at the pivot).
    Vec2 ScreenToLocalPoint(Vec2 screen) const { return Layout().ScreenToLocal(screen); }
    // Sets the size along both axes without touching the anchors.
    void SetSize(Vec2 size);

    Canvas* RootCanvas() const;
};

}  // namespace engine
