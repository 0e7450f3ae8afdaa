#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Game::App {

struct Options;

// Parses the command line, sets up the engine and runs the game; returns the process exit code.
int Run(const std::vector<std::string>& args);
// The game's side of start-up on a fresh engine: components, scene list, the first scene.
bool Boot(engine::Engine& engine);
// Where the shipped data is: --content, then "data" next to the program, then the source tree's.
std::filesystem::path FindContentDir(const std::filesystem::path& requested);

}  // namespace Game::App
