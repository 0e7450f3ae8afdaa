#pragma once

#include "core/states/GameState.h"

namespace Game::States {

// Declared for completeness; nothing switches to it.
class GameMenuState : public GameState {
  public:
    void Entry() override {}
    void Exit() override {}
};

}  // namespace Game::States
