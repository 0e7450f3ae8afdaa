#pragma once

#include "core/states/GameState.h"

namespace Game {
class GameStateManager;
}

namespace Game::States {

// Ends the world and restarts the game through the ReStart scene.
class GameUnloadState : public GameState {
  public:
    void InjectFields(Injection::Injector& injector) override;
    void Entry() override;
    void Exit() override;
    void Dispose() override;

  private:
    GameStateManager* m_GameStateManager = nullptr;
};

}  // namespace Game::States
