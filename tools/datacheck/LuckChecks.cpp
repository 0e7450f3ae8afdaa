// Luck tables are looked up by the hero's exact luck, so each must have a row at every value the luck
// can take. Luck starts at the base; each luck pick-up adds its value to the luck gathered so far and
// then adds that whole total to the luck (110, then 130 for two pick-ups of 10).
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"
#include "Weights.h"

namespace datacheck {

namespace {

constexpr std::string_view kDecorationDrops = "PropDropTableTable";
constexpr std::string_view kChests = "TreasureChestTableTable";
// Keeps the walk small whatever the tables hold.
constexpr int kMaxCap = 10000;
constexpr int kListedMissing = 12;

// Luck values of the luck drops a drop list can produce.
std::set<int> LuckSteps(const DataSet& data, const Row& row, std::string_view ids, std::string_view weights) {
    std::set<int> steps;
    const Table* props = data.Get("PropTableTable");
    if (!props) {
        return steps;
    }
    const std::vector<int> drops = row.Ints(ids);
    const std::vector<float> chances = row.Floats(weights);
    for (std::size_t i = 0; i < drops.size() && i < chances.size(); ++i) {
        const Row* prop = props->Find(drops[i]);
        if (prop && prop->Int("Type") == rules::kLuck && prop->Int("Value") > 0 &&
            WeightToPercent(chances[i]) > 0) {
            steps.insert(prop->Int("Value"));
        }
    }
    return steps;
}

}  // namespace

std::set<int> ReachableLuck(const LuckSources& sources, int cap) {
    std::set<int> reached{rules::kLuckBase};
    std::set<std::pair<int, int>> seen{{rules::kLuckBase, 0}};
    std::vector<std::pair<int, int>> open{{rules::kLuckBase, 0}};
    while (!open.empty()) {
        const auto [luck, gathered] = open.back();
        open.pop_back();
        std::set<int> steps = sources.always;
        if (auto it = sources.atLuck.find(luck); it != sources.atLuck.end()) {
            steps.insert(it->second.begin(), it->second.end());
        }
        for (int step : steps) {
            const long long total = static_cast<long long>(gathered) + step;
            const long long next = luck + total;
            if (next > cap) {
                continue;
            }
            const std::pair<int, int> state{static_cast<int>(next), static_cast<int>(total)};
            if (seen.insert(state).second) {
                reached.insert(state.first);
                open.push_back(state);
            }
        }
    }
    return reached;
}

void CheckLuck(const DataSet& data, Report& report) {
    const Table* decorations = data.Get(kDecorationDrops);
    const Table* chests = data.Get(kChests);
    if (!decorations && !chests) {
        return;
    }
    // Monsters drop luck whatever the luck is; a broken decoration only through the row of the current luck.
    LuckSources sources;
    for (std::string_view table : {"MonsterRefreshTable", "MonsterTableTable"}) {
        ForRows(data, table, [&](const Table&, const Row& row) {
            const std::set<int> steps = LuckSteps(data, row, "DropId", "DropProbabilityPercent");
            sources.always.insert(steps.begin(), steps.end());
        });
    }
    int highest = rules::kLuckBase;
    for (const Table* t : {decorations, chests}) {
        if (!t) {
            continue;
        }
        std::set<int> seen;
        for (const Row& row : t->Rows()) {
            const int luck = row.Int("LuckyValue");
            highest = std::max(highest, std::min(luck, kMaxCap));
            if (!seen.insert(luck).second) {
                report.Add(*t, row, "LuckyValue",
                           std::to_string(luck) + " again; lookups find the first row");
            }
            if (t == decorations && !sources.atLuck.count(luck)) {
                sources.atLuck[luck] = LuckSteps(data, row, "PropId", "ProbabilityPercent");
            }
        }
    }
    // Luck that keeps growing is followed as far as the highest row says it is meant to go; luck that
    // stops by itself is followed to its end.
    const int cap = sources.always.empty() ? kMaxCap : highest;
    const std::set<int> reachable = ReachableLuck(sources, cap);
    for (const Table* t : {decorations, chests}) {
        if (!t) {
            continue;
        }
        std::set<int> covered;
        for (const Row& row : t->Rows()) {
            covered.insert(row.Int("LuckyValue"));
        }
        std::string missing;
        int count = 0;
        for (int luck : reachable) {
            if (!covered.count(luck) && count++ < kListedMissing) {
                missing += (count > 1 ? ", " : "") + std::to_string(luck);
            }
        }
        if (count > kListedMissing) {
            missing += " and " + std::to_string(count - kListedMissing) + " more";
        }
        if (count > 0) {
            report.AddTable(*t, "LuckyValue",
                            "no row for luck " + missing + ", which luck drops can reach from " +
                                std::to_string(rules::kLuckBase));
        }
    }
}

}  // namespace datacheck
