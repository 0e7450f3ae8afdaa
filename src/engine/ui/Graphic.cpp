/*
 * Works out a graphic's drawn colour afresh on each call: the state tint scales all four channels,
 * while the canvas groups fade only alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetObject().GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    c.a *= CanvasGroup::AlphaOf(GetObject());
    return c;
}

}  // namespace engine
