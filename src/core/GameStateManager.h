#pragma once

#include <vector>

#include "core/StateManager.h"
#include "core/states/GameState.h"
#include "world/injection/WorldFlags.h"

namespace Game {

// The application's states: initialise, load, play, unload (and an unused menu state).
class GameStateManager : public StateManager<States::GameState> {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    States::GameState* Current() const override { return StateManager::Current(); }
    // After the switch: raises GameStateChangedEvent with the new state; switches made inside the new
    // state's Entry are announced after it, in order.
    void SetCurrent(States::GameState* state) override;

  private:
    std::vector<States::GameState*> announce_;
    int depth_ = 0;
};

}  // namespace Game
