#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "balance/BalanceArgs.h"
#include "balance/RunResult.h"

namespace balance {

struct PlannedRun {
    int stage = 0;
    int hero = 0;
    unsigned seed = 0;
};

// Every stage × hero × seed, stage first, then hero, then seed.
std::vector<PlannedRun> Matrix(const Options& options);
// The game's arguments for one run (without the program name): headless, the bot, the battle, its own
// data folder and report file.
std::vector<std::string> GameArgs(const Options& options, const PlannedRun& run,
                                  const std::filesystem::path& dataDir, const std::filesystem::path& report);
// --game, else an emberwake built next to this program or one folder up; empty (and `error` set) if none.
std::filesystem::path FindGame(const std::filesystem::path& requested, std::string& error);

// Runs them all, at most options.jobs at a time, each game in a folder of its own under the system's
// temporary folder. `done` hears of each run as it ends. Results come back in the order of `runs`.
std::vector<RunResult> RunAll(const Options& options, const std::vector<PlannedRun>& runs,
                              const std::filesystem::path& game,
                              const std::function<void(const RunResult&, size_t finished)>& done = {});

}  // namespace balance
