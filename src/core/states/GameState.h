/*
 * Gives game states a base type of their own that adds nothing to Core::State.
 */
#pragma once

#include "core/State.h"

namespace Game::States {

class GameState : public Core::State {};

}  // namespace Game::States
