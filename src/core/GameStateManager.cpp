#include "core/GameStateManager.h"

#include "core/events/EventManager.h"

namespace Game {

void GameStateManager::SetCurrent(States::GameState* state) {
    StateManager::SetCurrent(state);
    EventManager::GameStateChangedEvent.BroadCastEvent(state);
}

}  // namespace Game
