// Checks the game's tables before they ship: every reference resolves, parallel arrays match, weighted
// draws add up the way the game counts them, level ladders and wave timelines are whole.
#include <iostream>

#include "datacheck/Checker.h"

int main(int argc, char** argv) {
    return datacheck::RunCommandLine(argc, argv, std::cout, std::cerr);
}
