#pragma once

namespace Game {
class GameWorld;
}

namespace Game::App {

// Starts a world with the whole game's managers: the world's own plus the interface manager, the
// tables, the languages and the tutorial guide, each made and installed where the world expects it.
void StartGameWorld(GameWorld& world);

}  // namespace Game::App
