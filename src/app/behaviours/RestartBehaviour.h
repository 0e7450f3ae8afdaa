#pragma once

#include "engine/scene/Component.h"

namespace Game {

// In the restart scene: starts the new world's state machine again.
class RestartBehaviour : public engine::Component {
  public:
    void Start() override;
};

}  // namespace Game
