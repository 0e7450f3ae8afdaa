/*
 * Answers where a canvas stands in its hierarchy, how far it is scaled and in which order canvases
 * draw. Every canvas joins a shared instance list for its lifetime, and Drawing filters and sorts
 * that list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/InstanceList.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

Canvas::Canvas() : serial_(InstanceList<Canvas>::Join(this)) {}

Canvas::~Canvas() {
    InstanceList<Canvas>::Leave(this);
}

bool Canvas::IsRoot() const {
    for (const SceneObject* o = GetObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>())
            return false;
    return true;
}

// Does not stop at the first canvas above: the last one found on the way up is the topmost.
Canvas* Canvas::Root() {
    Canvas* root = this;
    for (const SceneObject* o = GetObject().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>())
            root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->Root();
    // A disabled scaler counts as none, giving a factor of 1.
    if (auto* scaler = root->GetObject().GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        Vec2 s = Camera::ScreenSize();
        return scaler->ScaleFor(s.x, s.y);
    }
    return 1.f;
}

std::vector<Canvas*> Canvas::Drawing() {
    std::vector<Canvas*> out;
    for (Canvas* c : InstanceList<Canvas>::All())
        if (c->IsActiveAndEnabled() && c->IsSortingGroup())
            out.push_back(c);
    // Order 0 with serial 5, order 0 with serial 2 and order -1 with serial 9 come out as serials
    // 9, 2, 5.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace engine
