/*
 * Gathers finished runs into one group per stage and hero and lays them out as a text table, with
 * the failed runs listed below. Summarise first adds up sums in the very fields named as means and
 * divides them in a second pass, so they are means only once it returns. `groups`, `damage` and
 * `keys` grow together and share one index. FormatTable needs the runs as well as the groups,
 * because a group only counts its failures.
 */
#include "balance/Summary.h"

#include <algorithm>
#include <cstdio>

namespace balance {
namespace {

std::string Fixed(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Text that fills its column still gets one space, so neighbours never touch; the rest of that row
// then shifts right.
std::string Pad(const std::string& text, size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// A share of 0.253 for weapon 4 reads "4 25%". Each is rounded by itself, so a row need not add up
// to 100.
std::string Shares(const GroupSummary& g) {
    std::string out;
    for (const auto& [id, share] : g.damageShare)
        out += (out.empty() ? "" : ", ") + std::to_string(id) + " " + Fixed(share * 100.0, 0) + "%";
    return out.empty() ? "-" : out;
}

}  // namespace

std::vector<GroupSummary> Summarise(const std::vector<RunResult>& runs) {
    std::vector<GroupSummary> groups;
    std::vector<std::map<int, long long>> damage;
    // By the hero asked for: a report may name "the first role" by its id.
    std::vector<std::pair<int, int>> keys;
    for (const RunResult& r : runs) {
        const std::pair<int, int> key{r.stage, r.hero};
        auto at = std::find(keys.begin(), keys.end(), key);
        // For a new key this is the old size, which is just where the new group lands.
        const size_t index = static_cast<size_t>(at - keys.begin());
        if (at == keys.end()) {
            keys.push_back(key);
            GroupSummary& g = groups.emplace_back();
            g.stage = r.stage;
            g.hero = r.hero;
            damage.emplace_back();
        }
        GroupSummary& g = groups[index];
        ++g.runs;
        // A failed run counts in `runs` and `failed` only, even when its report could be read.
        if (r.Failed()) {
            ++g.failed;
            continue;
        }
        g.wins += r.outcome == "victory";
        if (r.bossSeconds) {
            ++g.bossRuns;
            g.meanBossSeconds += *r.bossSeconds;
        }
        g.meanBattleSeconds += r.battleSeconds;
        g.meanKills += r.kills;
        g.meanLevel += r.level;
        for (const auto& [id, d] : r.damageByWeapon)
            damage[index][id] += d;
        // Only the shown hero changes; the key keeps its 0. Asking for both 0 and that hero's own
        // id therefore gives two groups showing the same hero.
        if (g.hero == 0 && r.reportHero != 0)
            g.hero = r.reportHero;
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        GroupSummary& g = groups[i];
        // The boss time has its own divisor: times of 100 and 120 in two of three good runs give
        // 110, not 73.3.
        if (g.bossRuns > 0)
            g.meanBossSeconds /= g.bossRuns;
        // A group whose runs all failed has nothing to divide by and keeps its zeros.
        if (const int good = g.Good(); good > 0) {
            g.meanBattleSeconds /= good;
            g.meanKills /= good;
            g.meanLevel /= good;
        }
        long long total = 0;
        for (const auto& [id, d] : damage[i])
            total += d;
        // With no damage at all the list stays empty, and the table shows "-".
        for (const auto& [id, d] : damage[i])
            if (total > 0)
                g.damageShare.emplace_back(id, static_cast<double>(d) / static_cast<double>(total));
        // Equal shares keep the map's order, lowest weapon id first, so the output does not vary.
        std::stable_sort(g.damageShare.begin(), g.damageShare.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    return groups;
}

std::string FormatTable(const std::vector<GroupSummary>& groups, const std::vector<RunResult>& runs) {
    // Widths, headings and cells match by position, so a new column needs an entry in all three.
    // The damage share comes last, without padding.
    const size_t w[] = {7, 7, 6, 8, 6, 14, 10, 8, 7};
    const char* head[] = {"stage",         "hero",     "runs",  "failed", "win",
                          "boss s (runs)", "battle s", "kills", "level"};
    std::string out;
    for (size_t i = 0; i < std::size(head); ++i)
        out += Pad(head[i], w[i]);
    out += "damage share\n";
    for (const GroupSummary& g : groups) {
        const bool any = g.Good() > 0;
        // The rate is over good runs only: two wins in four runs with one failed is 2 of 3, "67%".
        const std::string win = any ? Fixed(100.0 * g.wins / g.Good(), 0) + "%" : "-";
        // "- (0)" says that good runs never saw the boss; a bare "-" in the cell says there were
        // no good runs.
        const std::string boss =
            g.bossRuns > 0 ? Fixed(g.meanBossSeconds, 1) + " (" + std::to_string(g.bossRuns) + ")" : "- (0)";
        const std::string cells[] = {std::to_string(g.stage),
                                     g.hero ? std::to_string(g.hero) : "first",
                                     std::to_string(g.runs),
                                     std::to_string(g.failed),
                                     win,
                                     any ? boss : "-",
                                     any ? Fixed(g.meanBattleSeconds, 1) : "-",
                                     any ? Fixed(g.meanKills, 1) : "-",
                                     any ? Fixed(g.meanLevel, 1) : "-"};
        for (size_t i = 0; i < std::size(cells); ++i)
            out += Pad(cells[i], w[i]);
        out += Shares(g) + "\n";
    }
    for (const RunResult& r : runs) {
        if (!r.Failed())
            continue;
        out += "failed: stage " + std::to_string(r.stage) + " hero " +
               (r.hero ? std::to_string(r.hero) : std::string("first")) + " seed " + std::to_string(r.seed) +
               ": " + r.exitStatus + ", " + r.error;
        if (!r.folder.empty())
            out += " (kept in " + r.folder + ")";
        out += "\n";
    }
    return out;
}

}  // namespace balance
