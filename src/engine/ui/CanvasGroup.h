#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

// Fades and gates a whole UI subtree. Groups multiply down the hierarchy until one ignores its
// parents.
class CanvasGroup : public Component {
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on `object` and above it.
    static float AlphaOf(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace engine
