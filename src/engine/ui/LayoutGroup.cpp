#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<RectTransform*> LaidOutChildren(const SceneObject& o) {
    std::vector<RectTransform*> out;
    for (const auto& child : o.Children())
        if (child->ActiveSelf())
            if (auto* rt = child->GetComponent<RectTransform>())
                out.push_back(rt);
    return out;
}

// 0 start, 0.5 middle, 1 end of each axis (x left to right, y top to bottom).
Vec2 AlignFraction(ChildAlignment a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace

Vec2 LayoutGroup::PreferredSize() const {
    auto children = LaidOutChildren(GetObject());
    float along = 0.f, across = 0.f;
    for (RectTransform* rt : children) {
        Vec2 s = rt->RectSize();
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    if (children.size() > 1)
        along += spacing * static_cast<float>(children.size() - 1);
    float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    return vertical_ ? Vec2{across + padX, along + padY} : Vec2{along + padX, across + padY};
}

void LayoutGroup::Rebuild() {
    // A fitter on the same object sizes it first, so the alignment sees the final size.
    if (auto* fitter = GetObject().GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled())
        fitter->Fit();
    RectTransform* self = GetObject().GetComponent<RectTransform>();
    if (!self)
        return;
    auto children = LaidOutChildren(GetObject());
    Vec2 size = self->RectSize();
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    Vec2 needed = PreferredSize();
    Vec2 content{needed.x - padding.left - padding.right, needed.y - padding.top - padding.bottom};
    Vec2 align = AlignFraction(childAlignment);
    // Start of the run along the main axis, from the top-left (y grows downwards here).
    float cursor = vertical_ ? padding.top + std::max(0.f, inner.y - content.y) * align.y
                             : padding.left + std::max(0.f, inner.x - content.x) * align.x;
    for (RectTransform* rt : children) {
        Vec2 s = rt->RectSize();
        float x, y;  // the child's top-left, from the parent's top-left, y down
        if (vertical_) {
            x = padding.left + (inner.x - s.x) * align.x;
            y = cursor;
            cursor += s.y + spacing;
        } else {
            x = cursor;
            y = padding.top + (inner.y - s.y) * align.y;
            cursor += s.x + spacing;
        }
        rt->anchorMin = rt->anchorMax = {0.f, 1.f};
        rt->sizeDelta = s;
        rt->anchoredPosition = {x + rt->pivot.x * s.x, -(y + (1.f - rt->pivot.y) * s.y)};
    }
}

}  // namespace engine
