// Arrays that the game walks together by index.
#include <initializer_list>

#include "CheckSupport.h"
#include "Checks.h"

namespace datacheck {

namespace {

// A column that is missing or not an array counts as 0 entries. Two absent columns therefore
// match, while an absent one beside a filled one is reported.
std::size_t Length(const Row& row, std::string_view column) {
    auto it = row.Object().find(column);
    return it != row.Object().end() && it->is_array() ? it->size() : 0;
}

std::string Entries(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// The first column leads; each other one must have as many entries.
void SameLength(const DataSet& data, Report& report, std::string_view table,
                std::initializer_list<std::string_view> columns) {
    ForRows(data, table, [&](const Table& t, const Row& row) {
        const std::string_view lead = *columns.begin();
        // Each row is measured against its own lead, so rows of one table may differ. A lead of 3
        // beside a column of 2 reads "2 entries but MonsterId has 3".
        const std::size_t n = Length(row, lead);
        // The lead is compared with itself too, which never reports anything.
        for (std::string_view column : columns) {
            const std::size_t m = Length(row, column);
            if (m != n) {
                report.Add(t, row, std::string(column),
                           Entries(m) + " but " + std::string(lead) + " has " + std::to_string(n) +
                               " (they go together by index)");
            }
        }
    });
}

}  // namespace

// Each call is one group of columns, so a table with separate groups appears once for each: a
// refresh row's monsters need not be as many as its drops. Names are looked up exactly as spelled
// here, and one that a row lacks counts as 0 entries, so a spelling can only change together with
// the data.
void CheckArrays(const DataSet& data, Report& report) {
    SameLength(data, report, "MonsterRefreshTable", {"MonsterId", "MonsterNum"});
    SameLength(data, report, "MonsterRefreshTable", {"DropId", "DropProbabilityPercent"});
    SameLength(data, report, "MonsterTableTable", {"DropId", "DropProbabilityPercent"});
    SameLength(data, report, "MapTable", {"FirstRewardId", "FirstRewadNum"});
    SameLength(data, report, "MapTable", {"CommonRewardId", "CommonRewadNum"});
    SameLength(data, report, "MapTable", {"FailureRewardId", "FailureRewadNum"});
    SameLength(data, report, "AutoBattleTable", {"RewardId", "RewardNum"});
    SameLength(data, report, "FirstRechargeRewardTable", {"RewardId", "RewardNum"});
    SameLength(data, report, "NewPlayerGiftTable", {"ItemId", "ItemNum"});
    SameLength(data, report, "MonthRewardTable", {"ItemId", "ItemNum"});
    SameLength(data, report, "RoleTableTable", {"TalentId", "PassiveEffectPercent"});
    SameLength(data, report, "RoleFragmentTable", {"AttributeType", "StartAttributePercent"});
    SameLength(data, report, "RoleFragmentTable", {"Lv", "LvAttribute"});
    // Prices are kept apart from the levels because they may be one longer. The last check
    // compares FragmentCost with the levels, and this line carries that over to CoinCost.
    SameLength(data, report, "RoleFragmentTable", {"FragmentCost", "CoinCost"});
    SameLength(data, report, "PassiveSkillTableTable", {"Level", "GradeValuePercent"});
    // The second and third columns are each held against the first, so one row can be reported
    // twice.
    SameLength(data, report, "TalentTableTable", {"Level", "GradeValuePercent", "LevelConsumeGold"});
    SameLength(data, report, "TreasureChestTableTable", {"SkillNum", "ProbabilityPercent", "GoldReward"});
    SameLength(data, report, "PropDropTableTable", {"PropId", "ProbabilityPercent"});
    // Level prices: element 0 names the currency and element i the price of reaching level i; the last
    // price repeats for the top level, so one entry per level or one more are both whole.
    ForRows(data, "RoleFragmentTable", [&](const Table& t, const Row& row) {
        const std::size_t levels = Length(row, "Lv");
        const std::size_t prices = Length(row, "FragmentCost");
        // For 5 levels, 5 or 6 entries pass, while 4 or 7 are reported.
        if (prices != levels && prices != levels + 1) {
            report.Add(t, row, "FragmentCost",
                       Entries(prices) + " for " + std::to_string(levels) +
                           " levels (element 0 is the currency, then one price per level)");
        }
    });
}

}  // namespace datacheck
