#pragma once

#include "core/StateManager.h"
#include "core/states/GameState.h"
#include "world/injection/WorldFlags.h"

namespace Game {

// The application's states: initialise, load, play, unload (and an unused menu state).
class GameStateManager : public StateManager<States::GameState> {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    States::GameState* Current() const override { return StateManager::Current(); }
    // After the switch: raises GameStateChangedEvent with the new state.
    void SetCurrent(States::GameState* state) override;
};

}  // namespace Game
