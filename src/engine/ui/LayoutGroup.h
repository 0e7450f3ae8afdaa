#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Where a row or column of children sits inside the padded rectangle.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct LayoutPadding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

// Lines up the active children of its object one after another, left to right (horizontal) or top to
// bottom (vertical), keeping their own sizes. Children are anchored at the parent's top-left corner.
// Runs in LateUpdate; Rebuild does it at once.
class LayoutGroup : public Component {
  public:
    LayoutPadding padding;
    float spacing = 0.f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Places the children now.
    void Rebuild();
    // Padding plus children plus spacing along each axis (the size that would just hold them).
    Vec2 PreferredSize() const;
    bool IsVertical() const { return vertical_; }

    void LateUpdate() override { Rebuild(); }

  protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
