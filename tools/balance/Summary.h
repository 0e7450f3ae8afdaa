#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "balance/RunResult.h"

namespace balance {

// The runs of one stage and hero taken together. Means are over the good runs; the boss time over the
// runs that saw the boss.
struct GroupSummary {
    int stage = 0;
    int hero = 0;
    int runs = 0;
    int failed = 0;
    int wins = 0;
    int bossRuns = 0;
    double meanBossSeconds = 0.0;
    double meanBattleSeconds = 0.0;
    double meanKills = 0.0;
    double meanLevel = 0.0;
    // Each weapon's share of all the damage, largest first.
    std::vector<std::pair<int, double>> damageShare;

    int Good() const { return runs - failed; }
};

// One group per stage and hero, in the order they first come in `runs`.
std::vector<GroupSummary> Summarise(const std::vector<RunResult>& runs);
// The table: a header and a line per group, then one line per failed run with its status.
std::string FormatTable(const std::vector<GroupSummary>& groups, const std::vector<RunResult>& runs);

}  // namespace balance
