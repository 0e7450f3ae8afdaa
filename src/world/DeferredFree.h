#pragma once

#include <memory>
#include <vector>

#include "engine/EngineSystem.h"

namespace Game {

// Keeps removed battle objects alive to the end of the frame: a model or entity may be removed from
// inside one of its own callbacks, which is still running.
class DeferredFree : public engine::EngineSystem {
  public:
    // Freed at the end of this engine frame, or at once when no engine runs.
    static void Later(std::shared_ptr<void> object);
    void EndOfFrame() override { pending_.clear(); }

  private:
    std::vector<std::shared_ptr<void>> pending_;
};

}  // namespace Game
