#include "core/GameStateManager.h"

#include "core/events/EventManager.h"

namespace Game {

void GameStateManager::SetCurrent(States::GameState* state) {
    // A state that switches on inside its own Entry (the initialise state does) is announced before the
    // state it switched to: listeners hear the states in the order they were reached, and the last one
    // they hear is the current one.
    announce_.push_back(state);
    ++depth_;
    StateManager::SetCurrent(state);
    if (--depth_ > 0)
        return;
    while (!announce_.empty()) {
        States::GameState* next = announce_.front();
        announce_.erase(announce_.begin());
        EventManager::GameStateChangedEvent.BroadCastEvent(next);
    }
}

}  // namespace Game
