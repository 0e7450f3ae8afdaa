#pragma once

#include "engine/scene/Component.h"

namespace Game {

// The scene side of the panel manager: the root the panels are placed under. Found on the "UIMgrView"
// template.
class UIMgrView : public engine::Component {
  public:
    void Init() { inited_ = true; }
    bool Inited() const { return inited_; }

  private:
    bool inited_ = false;
};

}  // namespace Game
