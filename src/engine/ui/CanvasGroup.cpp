/*
 * Works out the combined fade and input gating at an object by walking from it up to the root
 * through ForEachGroup, which the three queries share.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Stops early when `fn` returns false. ignoreParentGroups takes effect only after all groups on
// the same object are visited, so their order does not matter.
template <class Fn>
void ForEachGroup(const SceneObject& object, Fn&& fn) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled())
                continue;
            if (!fn(*g))
                return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}

}  // namespace

// Two nested groups at 0.5 give 0.25; with no group the result is 1.
float CanvasGroup::AlphaOf(const SceneObject& object) {
    float a = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.f, 1.f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool ok = true;
    // The first group that says no settles it.
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace engine
