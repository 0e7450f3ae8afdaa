#pragma once

#include "core/states/GameState.h"

namespace Game::States {

// Home screens and battles run in this state. Its start-up (stage manager, home managers, battle stage,
// main page) arrives with the battle setup.
class GamePlayState : public GameState {
  public:
    void Entry() override {}
    void Exit() override {}
};

}  // namespace Game::States
