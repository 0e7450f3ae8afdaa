#pragma once

#include "core/events/IRelease.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace Game {

// The loading screen's bar follows the loading percentage.
class LoadingBehaviour : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;
    void SetLoadImage(engine::Image* image) { m_LoadImage = image; }

  private:
    engine::Ref<engine::Image> m_LoadImage;
    EventHandle onSceneLoadingRelease;
};

}  // namespace Game
