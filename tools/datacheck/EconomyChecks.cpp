// Home-screen rows: start-up values, heroes, gifts, shop and reward amounts.
#include <algorithm>

#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"

namespace datacheck {

namespace {

// The row does not exist, so the problem is filed under the table's file name and the expected id
// as text. An absent table stays quiet.
void RequireFixedRow(const DataSet& data, Report& report, std::string_view table, int id,
                     std::string_view use) {
    if (const Table* t = data.Get(table); t && !t->Has(id)) {
        report.Add(t->File(), std::to_string(id), "-", "missing: " + std::string(use));
    }
}

// An empty or missing list passes, so a caller that needs entries has to test for them itself. For
// [100, 0, -5] elements 1 and 2 are reported; an element that is no number reads as 0 and is
// reported as well.
void PositiveEach(Report& report, const Table& t, const Row& row, std::string_view column) {
    const std::vector<int> values = row.Ints(column);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] <= 0) {
            report.Add(t, row, rules::At(column, i), "must be above 0 (an amount paid out)");
        }
    }
}

// 0 stands for unknown: the item table is absent, it has no such item, or the item's Type is
// missing or reads as 0. Callers must not judge a reward by it.
int RewardType(const DataSet& data, int itemId) {
    const Table* items = data.Get("RewardItemTable");
    const Row* row = items ? items->Find(itemId) : nullptr;
    return row ? row->Int("Type") : 0;
}

// The newcomer page pays slot 1 as a hero, slot 2 as diamonds and slot 3 as coins, and nothing else.
void CheckNewcomerPack(const DataSet& data, Report& report) {
    const Table* t = data.Get("NewPlayerGiftTable");
    if (!t || t->Empty()) {
        return;
    }
    const Row& row = t->Rows().front();
    const std::vector<int> items = row.Ints("ItemId");
    if (items.size() != 3) {
        report.Add(*t, row, "ItemId", std::to_string(items.size()) + " entries; the pack has three slots");
    }
    const int expected[] = {rules::kRewardHero, rules::kRewardDiamond, rules::kRewardCoin};
    // The bound covers both sides: two items test two slots, and a fourth item, already reported
    // by the count above, does not read past expected. An unknown type is skipped, since it says
    // nothing about the slot.
    for (std::size_t i = 0; i < std::min<std::size_t>(items.size(), 3); ++i) {
        const int type = RewardType(data, items[i]);
        if (type != 0 && type != expected[i]) {
            report.Add(*t, row, rules::At("ItemId", i),
                       std::to_string(items[i]) + " is a " + std::string(rules::RewardTypeName(type)) +
                           " reward, but slot " + std::to_string(i + 1) + " pays only " +
                           std::string(rules::RewardTypeName(expected[i])));
        }
    }
    PositiveEach(report, *t, row, "ItemNum");
}

void CheckDailyGift(const DataSet& data, Report& report) {
    const Table* t = data.Get("DailyGiftTable");
    if (!t || t->Empty()) {
        return;
    }
    const Row& row = t->Rows().front();
    const std::vector<int> pool = row.Ints("ItemId");
    // A leading 0 counts as an empty pool, so [0, 12] is reported like []. The emptiness test must
    // come first, because front() on an empty vector is undefined.
    if (pool.empty() || pool.front() == 0) {
        report.Add(*t, row, "ItemId", "the hero pool is empty, so the gift offers nothing");
    }
    const int count = row.Int("RandomCount");
    // A pool of five accepts counts from 1 to 5. An empty pool fails here for any count, so it
    // gives this problem besides the one above.
    if (count <= 0 || count > static_cast<int>(pool.size())) {
        report.Add(*t, row, "RandomCount",
                   std::to_string(count) + " heroes offered from a pool of " + std::to_string(pool.size()));
    }
    const std::vector<int> cost = row.Ints("Cost");
    // Amounts are tested only when both prices are there, so a list of the wrong length gives one
    // problem.
    if (cost.size() != 2) {
        report.Add(*t, row, "Cost",
                   std::to_string(cost.size()) + " entries; [one hero, all heroes] in diamonds");
    } else {
        PositiveEach(report, *t, row, "Cost");
    }
}

void CheckHeroes(const DataSet& data, Report& report) {
    const Table* roles = data.Get("RoleTableTable");
    if (!roles) {
        return;
    }
    std::vector<const Row*> roster;
    for (const Row& row : roles->Rows()) {
        roster.push_back(&row);
        // A hero that is not locked, or is bought with another currency, passes here with a cost
        // of 0.
        if (row.Bool("Lock") && row.Int("CostType") == rules::kCostFragment && row.Int("UnlockCost") <= 0) {
            report.Add(*roles, row, "UnlockCost", "must be above 0 for a hero bought with fragments");
        }
    }
    // Stable, so heroes with equal ShowOrder keep their file order and the second hero picked
    // below does not depend on the sort. A missing ShowOrder reads as 0.
    std::stable_sort(roster.begin(), roster.end(),
                     [](const Row* a, const Row* b) { return a->Int("ShowOrder") < b->Int("ShowOrder"); });
    // Sorting has put equal values side by side, so comparing neighbours is enough: orders 1, 2,
    // 2, 3 give one problem, on the later of the two rows. Three equal values give two.
    for (std::size_t i = 1; i < roster.size(); ++i) {
        if (roster[i]->Int("ShowOrder") == roster[i - 1]->Int("ShowOrder")) {
            report.Add(*roles, *roster[i], "ShowOrder",
                       std::to_string(roster[i]->Int("ShowOrder")) + " again; the roster order is ambiguous");
        }
    }
    // A new profile fights with the second hero of the roster.
    if (roster.size() < 2) {
        report.AddTable(*roles, "-", "fewer than two heroes; a new profile fights with the second one");
    } else if (roster[1]->Bool("Lock")) {
        // roster[1] is the second hero by ShowOrder, not by file position or id.
        report.Add(*roles, *roster[1], "Lock",
                   "true, but a new profile fights with the second hero of the roster");
    }
    ForRows(data, "RoleFragmentTable", [&](const Table& t, const Row& row) {
        for (auto [column, currency] :
             {std::pair{"FragmentCost", rules::kCostFragment}, std::pair{"CoinCost", rules::kCostCoin}}) {
            const std::vector<int> prices = row.Ints(column);
            // Element 0 is the currency and the rest are prices, so two entries are the minimum.
            // Skipping the column also keeps prices[0] below from reading an empty vector.
            if (prices.size() < 2) {
                report.Add(t, row, column, "needs the currency and at least one price");
                continue;
            }
            if (prices[0] != currency) {
                report.Add(t, row, rules::At(column, 0),
                           std::to_string(prices[0]) + " but element 0 names the currency (" +
                               std::to_string(currency) + ")");
            }
            for (std::size_t i = 1; i < prices.size(); ++i) {
                if (prices[i] <= 0) {
                    report.Add(t, row, rules::At(column, i), "must be above 0 (the price of a level)");
                }
            }
        }
    });
}

// Stamina: the cap bounds every stage's price, and recovery divides by the seconds per point.
void CheckStamina(const DataSet& data, Report& report) {
    const Table* init = data.Get("GameInitTable");
    const Row* row = init ? init->Find(rules::kGameInitId) : nullptr;
    // A missing row is reported by RequireFixedRow in CheckEconomy, so this can leave quietly.
    if (!row) {
        return;
    }
    if (row->Int("PhysicalRecovery") <= 0) {
        report.Add(*init, *row, "PhysicalRecovery",
                   "must be above 0 (seconds per regained point of stamina)");
    }
    const int cap = row->Int("MaxBodyStrength");
    if (cap <= 0) {
        report.Add(*init, *row, "MaxBodyStrength", "must be above 0 (the stamina cap)");
    }
    ForRows(data, "MapTable", [&](const Table& t, const Row& map) {
        // The price may equal the cap: with a cap of 30 a stage costing 30 passes and one costing
        // 31 is reported. Without the test for cap > 0, a bad cap would also raise a problem for
        // every stage priced above it.
        if (cap > 0 && map.Int("LevelCost") > cap) {
            report.Add(t, map, "LevelCost",
                       std::to_string(map.Int("LevelCost")) + " is above the stamina cap " +
                           std::to_string(cap) +
                           " (GameInitTable.MaxBodyStrength), so the stage can never start");
        }
    });
}

}  // namespace

void CheckEconomy(const DataSet& data, Report& report) {
    RequireFixedRow(data, report, "GameInitTable", rules::kGameInitId,
                    "the start-up values of a new profile");
    RequireFixedRow(data, report, "AutoBattleTable", rules::kAutoBattleId, "the idle rewards");
    RequireFixedRow(data, report, "FirstRechargeGiftTable", rules::kFirstRechargeGiftId,
                    "the first-recharge gift");
    CheckNewcomerPack(data, report);
    CheckDailyGift(data, report);
    CheckHeroes(data, report);
    CheckStamina(data, report);
    if (const Table* shops = data.Get("ShopTable")) {
        for (auto [type, what] : {std::pair{rules::kRewardDiamond, "diamond packs"},
                                  std::pair{rules::kRewardCoin, "coin offers"}}) {
            // The shop shows the last list of each kind.
            const Row* last = nullptr;
            // Each further list of the same kind puts the problem on the one before it: with
            // matches at rows 1, 4 and 6, rows 1 and 4 are reported and 6 is left as the shown
            // one.
            for (const Row& r : shops->Rows()) {
                if (r.Int("ItemType") == type) {
                    if (last) {
                        report.Add(*shops, *last, "ItemType",
                                   std::to_string(type) + " again further down; only the last list of " +
                                       what + " is shown");
                    }
                    last = &r;
                }
            }
            if (!last) {
                report.AddTable(
                    *shops, "ItemType",
                    std::string("no list of ") + what + " (ItemType " + std::to_string(type) + ")");
            }
        }
    }
    ForRows(data, "SignTable", [&](const Table& t, const Row& row) {
        if (row.Int("RewardNum") <= 0) {
            report.Add(t, row, "RewardNum", "must be above 0 (an amount paid out)");
        }
    });
    ForRows(data, "HuntingFundRewardTable", [&](const Table& t, const Row& row) {
        if (row.Int("ItemNum") <= 0) {
            report.Add(t, row, "ItemNum", "must be above 0 (an amount paid out)");
        }
        if (row.Int("ReceivingCondition") <= 0) {
            report.Add(t, row, "ReceivingCondition", "must be above 0 (the kills that open the step)");
        }
    });
    for (auto entry : {std::pair{"FirstRechargeRewardTable", "RewardNum"},
                       std::pair{"AutoBattleTable", "RewardNum"}, std::pair{"MonthRewardTable", "ItemNum"}}) {
        const char* table = entry.first;
        const char* column = entry.second;
        ForRows(data, table, [&](const Table& t, const Row& row) {
            // Needed next to PositiveEach, which accepts an empty list. A plain number instead of
            // an array also reads as empty, so "RewardNum": 5 is reported here.
            if (row.Ints(column).empty()) {
                report.Add(t, row, column, "empty: the row pays nothing");
            }
            PositiveEach(report, t, row, column);
        });
    }
}

}  // namespace datacheck
