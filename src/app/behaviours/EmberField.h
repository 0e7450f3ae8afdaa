#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

namespace Game {

// The embers of the start and loading screens: the children of one container rise slowly with a little
// sway and come back in at the bottom once they leave the top. It only moves them; their place in the
// hierarchy (and so their draw order under the titles) stays as the scene put them.
class EmberField {
  public:
    // Takes every child of `container` that has a rect; a missing container leaves the field empty.
    void Attach(engine::SceneObject* container);
    void Tick(float deltaSeconds);
    size_t Count() const { return embers_.size(); }

  private:
    struct Ember {
        engine::Ref<engine::RectTransform> rect;
        float baseX = 0.f;
        float y = 0.f;
        float speed = 0.f;  // anchor units per second
        float phase = 0.f;
    };

    std::vector<Ember> embers_;
    float time_ = 0.f;
};

}  // namespace Game
