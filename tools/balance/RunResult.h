#pragma once

#include <map>
#include <optional>
#include <string>

namespace balance {

// One run of the game as the tool saw it: what it asked for, how the process ended and, when it wrote
// one, what its report said.
struct RunResult {
    int stage = 0;
    int hero = 0;  // as asked; 0 for the game's first role
    unsigned seed = 0;
    std::string exitStatus = "not run";  // "exit 0", "exit 1", "signal 6"...
    std::string error;                   // why the run failed; empty for a good run
    std::string folder;                  // the run's data folder, when kept
    // From the report.
    int reportHero = 0;
    std::string outcome;
    double battleSeconds = 0.0;
    std::optional<double> bossSeconds;
    int kills = 0;
    int level = 0;
    int coins = 0;
    std::map<int, int> killsByWeapon;
    std::map<int, long long> damageByWeapon;

    bool Failed() const { return !error.empty(); }
};

// Fills the report's part of `run` from the game's JSON; false (and run.error set) when the text is not
// a report.
bool ReadReport(const std::string& json, RunResult& run);

// The CSV header and one line per run; weapons as "id:value" pairs joined by spaces.
std::string CsvHeader();
std::string CsvLine(const RunResult& run);

}  // namespace balance
