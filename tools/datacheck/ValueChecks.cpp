// Enumerations and amounts that only make sense in a known range.
#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"

namespace datacheck {

namespace {

// Checks codes and amounts table by table, adding a message for each value out of bounds.
// CheckValues hands single columns to three helpers: InRange accepts both of its ends, Positive
// refuses zero and NotNegative accepts it. Where one column decides what another means, the row's
// code is read first and picks the check. The tables share nothing but the Report, so their order
// only sets the order of the messages.
void InRange(Report& report, const Table& table, const Row& row, std::string_view column, int lo, int hi,
             std::string_view what) {
    const int v = row.Int(column);
    if (v < lo || v > hi) {
        report.Add(table, row, std::string(column),
                   std::to_string(v) + " is no " + std::string(what) + " (" + std::to_string(lo) + "–" +
                       std::to_string(hi) + ")");
    }
}

// Reads the value as a float, so 0.5 passes while 0 and -1 are reported. The reason given ends up
// in the message.
void Positive(Report& report, const Table& table, const Row& row, std::string_view column,
              std::string_view why) {
    if (row.Float(column) <= 0.0f) {
        report.Add(table, row, std::string(column), "must be above 0 (" + std::string(why) + ")");
    }
}

// For amounts where zero is a valid setting, such as a monster that deals no damage.
void NotNegative(Report& report, const Table& table, const Row& row, std::string_view column) {
    if (row.Float(column) < 0.0f) {
        report.Add(table, row, std::string(column), "must not be negative");
    }
}

}  // namespace

void CheckValues(const DataSet& data, Report& report) {
    ForRows(data, "MonsterTableTable", [&](const Table& t, const Row& row) {
        // The two constants are the ends of one unbroken range: a type added past the last one is
        // reported until this bound moves.
        InRange(report, t, row, "Type", rules::kNormal, rules::kDeadGod, "monster type");
        Positive(report, t, row, "LifeValue", "a monster needs life");
        Positive(report, t, row, "CD", "seconds between contact hits");
        NotNegative(report, t, row, "Damage");
        NotNegative(report, t, row, "Speed");
        NotNegative(report, t, row, "Mass");
    });
    ForRows(data, "PropTableTable", [&](const Table& t, const Row& row) {
        InRange(report, t, row, "Type", rules::kExp, rules::kTreasureBox, "drop type");
        // Value means an amount for some drops and seconds for others, so the type picks the
        // message.
        switch (row.Int("Type")) {
            case rules::kExp:
            case rules::kCoin:
            case rules::kHp:
            case rules::kLuck:
                Positive(report, t, row, "Value", "the amount the drop gives");
                break;
            case rules::kFreeze:
            case rules::kJet:
                Positive(report, t, row, "Value", "the seconds the effect lasts");
                break;
            // Other drop types have no rule for Value. A type out of range also lands here,
            // already reported by InRange.
            default:
                break;
        }
    });
    ForRows(data, "RewardItemTable", [&](const Table& t, const Row& row) {
        InRange(report, t, row, "Type", rules::kRewardCoin, rules::kRewardHero, "reward type");
    });
    ForRows(data, "SpecialMonsterTable", [&](const Table& t, const Row& row) {
        InRange(report, t, row, "ShapeType", rules::kHeart, rules::kTopAndDown, "formation shape");
        Positive(report, t, row, "Duration", "seconds the formation lives");
        Positive(report, t, row, "MonsterCount", "monsters in the formation");
    });
    ForRows(data, "GuideTable", [&](const Table& t, const Row& row) {
        InRange(report, t, row, "GuideMaskShapeType", 0, 1, "mask shape");
        // TextChecks.cpp reads this column too: 0 there lets a step go without a text.
        InRange(report, t, row, "DecoratorType", 0, 2, "decorator type");
    });
    ForRows(data, "RoleTableTable", [&](const Table& t, const Row& row) {
        InRange(report, t, row, "CostType", rules::kCostAd, rules::kCostMoney, "cost type");
        Positive(report, t, row, "LifeValue", "the hero's base life");
        Positive(report, t, row, "Speed", "the hero's base speed");
        Positive(report, t, row, "PickupRange", "the hero's pick-up radius");
        NotNegative(report, t, row, "UnlockCost");
        NotNegative(report, t, row, "DisintegrateFragment");
    });
    ForRows(data, "ShopTable", [&](const Table& t, const Row& row) {
        const int type = row.Int("ItemType");
        // Two single values and not a range: InRange from 1 to 5 would also let 3 through.
        if (type != rules::kRewardDiamond && type != rules::kRewardCoin) {
            report.Add(t, row, "ItemType",
                       std::to_string(type) + " lists nothing (5 diamond packs, 1 coin offers)");
        }
    });
    ForRows(data, "GoldShopTable", [&](const Table& t, const Row& row) {
        const int cost = row.Int("CostType");
        // The cost type decides which column must be filled. A diamond offer may have a DailyLimit
        // of 0, and an advert offer a CostNum of 0.
        if (cost == rules::kCostDiamond) {
            Positive(report, t, row, "CostNum", "the diamonds the offer costs");
        } else if (cost == rules::kCostAd) {
            Positive(report, t, row, "DailyLimit", "how often the advert can be watched");
        } else {
            report.Add(t, row, "CostType", std::to_string(cost) + " cannot buy coins (1 advert, 5 diamonds)");
        }
        // Stands outside the branches, so the coins are checked even when the cost type was
        // refused.
        Positive(report, t, row, "GoldNum", "the coins the offer gives");
    });
    ForRows(data, "DiamondShopTable", [&](const Table& t, const Row& row) {
        InRange(report, t, row, "CostType", rules::kCostAd, rules::kCostMoney, "cost type");
        Positive(report, t, row, "RewardNum", "the diamonds the pack gives");
        // The price is text for display, so it is tested for being there and not as a number.
        if (row.Text("Cost").empty()) {
            report.Add(t, row, "Cost", "empty (the price text the pack shows)");
        }
    });
    // A cost of 0 passes.
    ForRows(data, "MapTable",
            [&](const Table& t, const Row& row) { NotNegative(report, t, row, "LevelCost"); });
}

}  // namespace datacheck
