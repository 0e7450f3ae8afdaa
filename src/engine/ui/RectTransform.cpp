/*
 * Resizes a node by adding the missing difference to sizeDelta, and finds the topmost canvas by
 * walking on through every ancestor.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetSize(Vec2 size) {
    Vec2 current = RectSize();
    sizeDelta += size - current;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (const SceneObject* o = &GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>())
            root = c;
    return root;
}

}  // namespace engine
