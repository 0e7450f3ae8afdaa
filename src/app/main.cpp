/*
 * Hands the arguments, without the program name, to Run.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Game::App::Run(args);
}
