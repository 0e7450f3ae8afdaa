#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/events/IRelease.h"

namespace engine {
class Engine;
}

namespace Game {
class GameWorld;
}

namespace Game::App {

// Starts a battle of `stage` with the hero of role `hero` (0: the first role) in a world that has
// reached the play state, the way the home page will. Returns why not, or an empty text.
// `skills` (id, level), when given, replace the hero's own weapon.
std::string StartBattle(GameWorld& world, int stage, int hero,
                        const std::vector<std::pair<int, int>>& skills = {});

// `--battle`: presses start on the start screen and, once the play state is up, starts the battle.
class BattleLauncher {
  public:
    BattleLauncher(int stage, int hero, std::vector<std::pair<int, int>> skills = {});
    void OnFrame(engine::Engine& engine);
    bool Started() const { return started_; }
    // Why the battle did not start; empty while it may still start or once it has.
    const std::string& Error() const { return error_; }

  private:
    int stage_;
    int hero_;
    std::vector<std::pair<int, int>> skills_;
    EventHandle initFinish_;
    EventHandle stateChanged_;
    int frame_ = 0;
    bool ready_ = false;
    bool left_ = false;  // the start screen was left
    bool started_ = false;
    std::string error_;
};

}  // namespace Game::App
