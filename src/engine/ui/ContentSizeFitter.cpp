/*
 * Resizes a rectangle to its layout group or, failing that, its Text, on the axes that are not
 * Unconstrained. With neither present the rectangle is left alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetObject().GetComponent<RectTransform>();
    if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained))
        return;
    Vec2 preferred = rt->RectSize();
    // Stays zero for a Text, so MinSize gives 0 there.
    Vec2 minimum{};
    if (auto* group = GetObject().GetComponent<LayoutGroup>()) {
        // Children keep their sizes, so the least that holds them is what they need.
        preferred = minimum = group->PreferredSize();
    } else if (auto* text = GetObject().GetComponent<Text>()) {
        // Wrapping is measured against the current width only if that width is fixed; when the
        // width is itself being fitted, 0 is passed instead.
        bool wrapWidth = text->wrap && horizontalFit == FitMode::Unconstrained;
        preferred = text->PreferredSize(wrapWidth ? rt->RectSize().x : 0.f);
    } else {
        return;
    }
    // Starting from the current size keeps an Unconstrained axis as it is.
    Vec2 size = rt->RectSize();
    if (horizontalFit != FitMode::Unconstrained)
        size.x = horizontalFit == FitMode::PreferredSize ? preferred.x : minimum.x;
    if (verticalFit != FitMode::Unconstrained)
        size.y = verticalFit == FitMode::PreferredSize ? preferred.y : minimum.y;
    rt->SetSize(size);
}

}  // namespace engine
