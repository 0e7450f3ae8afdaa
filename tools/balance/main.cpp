/*
 * Runs the tool from the command line: parses the arguments, finds the game, plays the whole
 * matrix and prints the results. Progress and errors go to stderr and only the table, the CSV or
 * the requested help to stdout, so the output can be piped. It exits with 2 when the arguments or
 * the game are unusable, 1 when at least one run failed and 0 otherwise.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "balance/BalanceArgs.h"
#include "balance/RunResult.h"
#include "balance/Runner.h"
#include "balance/Summary.h"

int main(int argc, char** argv) {
    const balance::ParseResult parsed = balance::ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "balance: %s\n%s", parsed.error.c_str(), balance::Usage().c_str());
        return 2;
    }
    const balance::Options& o = parsed.options;
    if (o.help) {
        std::fputs(balance::Usage().c_str(), stdout);
        return 0;
    }
    std::string error;
    const std::filesystem::path game = balance::FindGame(o.game, error);
    if (game.empty()) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return 2;
    }
    const std::vector<balance::PlannedRun> runs = balance::Matrix(o);
    std::fprintf(stderr, "balance: %zu runs of %s, %d at a time, %d frames each\n", runs.size(), game.c_str(),
                 o.jobs, o.frames);
    const auto results = balance::RunAll(o, runs, game, [&](const balance::RunResult& r, size_t finished) {
        // The counter follows the order of finishing, not the plan's. The joined "failed, " text
        // is a temporary that lives until fprintf returns, so its c_str() holds.
        std::fprintf(stderr, "balance: [%zu/%zu] stage %d seed %u: %s\n", finished, runs.size(), r.stage,
                     r.seed, r.Failed() ? ("failed, " + r.error).c_str() : r.outcome.c_str());
    });
    if (o.csv) {
        std::printf("%s\n", balance::CsvHeader().c_str());
        for (const balance::RunResult& r : results)
            std::printf("%s\n", balance::CsvLine(r).c_str());
    } else {
        std::fputs(balance::FormatTable(balance::Summarise(results), results).c_str(), stdout);
    }
    // A lost battle is a good run here: "defeat" alone does not change the exit code.
    for (const balance::RunResult& r : results)
        if (r.Failed())
            return 1;
    return 0;
}
