// Table list, column types and id ranges.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"
#include "Schema.h"

namespace datacheck {

using rules::IdRange;

namespace {

// Why a JSON value cannot be read as a column of the given type, or nothing when it can.
std::optional<std::string> TypeProblem(const Json& v, ColumnType type) {
    // Builds the message for a value of the wrong JSON kind. Whole-number columns have their own
    // texts below for numbers that are too large or have a fraction.
    const auto expected = [&](std::string_view got) {
        return std::string("expected ") + std::string(TypeName(type)) + ", got " + std::string(got) +
               " (the game cannot read the table)";
    };
    // The JSON library keeps signed, unsigned and floating numbers as separate kinds; all of them
    // share the default here.
    const auto kind = [](const Json& j) -> std::string_view {
        switch (j.type()) {
            case Json::value_t::null:
                return "null";
            case Json::value_t::boolean:
                return "true/false";
            case Json::value_t::string:
                return "a string";
            case Json::value_t::array:
                return "an array";
            case Json::value_t::object:
                return "an object";
            default:
                return "a number";
        }
    };
    switch (type) {
        case ColumnType::Int:
            // True for signed and unsigned numbers alike. The value is read as long long first, so
            // that the 32-bit limits can be tested before anything is cut off: 2147483647 passes,
            // 2147483648 is reported.
            if (v.is_number_integer()) {
                const auto wide = v.get<long long>();
                if (wide < INT32_MIN || wide > INT32_MAX) {
                    return "expected a whole number, got " + v.dump() + " (beyond 32 bits)";
                }
                return std::nullopt;
            }
            // A number written with a decimal point is fine as long as it has no fraction: 3.0
            // passes, while 2.5 is reported as cut to 2. The clamp bounds the value before the
            // cast, because casting a double beyond the range of long long is undefined.
            if (v.is_number_float()) {
                const double d = v.get<double>();
                if (d != std::trunc(d)) {
                    return "expected a whole number, got " + v.dump() + " (the game cuts it to " +
                           std::to_string(static_cast<long long>(std::clamp(d, -1e15, 1e15))) + ")";
                }
                return std::nullopt;
            }
            return expected(kind(v));
        case ColumnType::Float:
            // Whole numbers count as well, so 3 is fine in a Float column.
            return v.is_number() ? std::nullopt : std::optional(expected(kind(v)));
        case ColumnType::Bool:
            return v.is_boolean() ? std::nullopt : std::optional(expected(kind(v)));
        case ColumnType::Text:
            return v.is_string() ? std::nullopt : std::optional(expected(kind(v)));
        case ColumnType::IntArray:
        case ColumnType::FloatArray:
        case ColumnType::TextArray: {
            if (!v.is_array()) {
                return expected(kind(v));
            }
            // The element type is never an array type, so the recursion goes one level deep and a
            // nested array is reported as a wrong element.
            const ColumnType et = type == ColumnType::IntArray     ? ColumnType::Int
                                  : type == ColumnType::FloatArray ? ColumnType::Float
                                                                   : ColumnType::Text;
            // Stops at the first bad element and names its index counted from 0: for an IntArray,
            // [1, "a"] gives "element 1: …". An empty array passes.
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (auto p = TypeProblem(v[i], et)) {
                    return "element " + std::to_string(i) + ": " + *p;
                }
            }
            return std::nullopt;
        }
    }
    // Every listed type returns inside the switch; this line serves only a value outside the enum.
    return std::nullopt;
}

// A row passes when its id lies in any one of the ranges. The names are views, not copies, so they
// must come from literals or from the schema's own row classes, which outlive the rules.
struct RangeRule {
    std::string_view table;
    std::vector<IdRange> ranges;
    std::string_view kind;
};

// Lists the tables whose ids can be judged by range alone. Monsters and reward items are left out
// because their allowed ids also depend on the Type column, and sounds because they have their own
// id test; CheckIds handles all three separately.
std::vector<RangeRule> MakeRangeRules() {
    // Equal ends, as in {94001, 94001}, allow a single id. SpecialMonsterTable and
    // SpcialMonsterTable differ by one letter and are two tables with separate ranges, so keep
    // both spellings.
    std::vector<RangeRule> rules{
        {"MapTable", {{100, 109}}, "stages"},
        {"SpecialMonsterTable", {{501, 599}}, "formation groups"},
        {"SpcialMonsterTable", {{601, 699}}, "timed formation groups"},
        {"RoleTableTable", {{2001, 2010}}, "heroes"},
        {"RoleFragmentTable", {{2001, 2010}}, "heroes"},
        {"TalentTableTable", {rules::kTalentTypes}, "talents"},
        {"ActiveSkillTableTable", {rules::kActiveSkills}, "active skills"},
        {"PassiveSkillTableTable", {rules::kPassiveSkills}, "passive skills"},
        {"PropTableTable", {{60001, 60099}}, "drops"},
        {"MapItemTable", {{70001, 70099}}, "decorations"},
        {"MapRefreshTable", {{71001, 71099}}, "decoration blocks"},
        {"DiamondShopTable", {{91001, 91999}}, "diamond packs"},
        {"GoldShopTable", {{92001, 92999}}, "coin offers"},
        {"ShopTable", {{93001, 93999}}, "shop lists"},
        {"NewPlayerGiftTable", {{94001, 94001}}, "the newcomer pack"},
        {"FirstRechargeGiftTable",
         {{rules::kFirstRechargeGiftId, rules::kFirstRechargeGiftId}},
         "the first-recharge gift"},
        {"FirstRechargeRewardTable", {{95001, 95999}}, "first-recharge days"},
        {"DailyGiftTable", {{96001, 96001}}, "the daily hero gift"},
        {"MonthlyGiftTable", {{97001, 97001}}, "the month card"},
        {"MonthRewardTable", {{97101, 97130}}, "month card rewards"},
        {"HuntingFundGiftTable", {{98001, 98001}}, "the hunting fund"},
        {"HuntingFundRewardTable", {{98101, 98999}}, "hunting fund steps"},
        {"SignTable", {{1, rules::kSignDays}}, "sign-in days"},
        {"GameInitTable", {{rules::kGameInitId, rules::kGameInitId}}, "start-up rows"},
        {"AutoBattleTable", {{rules::kAutoBattleId, rules::kAutoBattleId}}, "idle reward rows"},
        {"LanguagesTable", {{10000, 13999}}, "texts"},
        {"RoleLevelTableTable", {{1, rules::kRoleLevels}}, "hero levels"},
        {"ArtResourceTableTable",
         {{100, 109},
          {150, 159},
          {1001, 1099},
          {2001, 2010},
          rules::kTalentTypes,
          rules::kActiveSkills,
          rules::kPassiveSkills,
          {50001, 50099},
          {60001, 60099},
          {70001, 70099},
          {71001, 71099},
          {89001, 89099}},
         "things with art"},
    };
    // Weapon level tables are recognised by their first column after Id rather than by name, so a
    // new one gets its rule without an entry above. This relies on the schema keeping SkillLevel
    // in first place. The empty test is needed because front() on an empty list is undefined.
    for (const RowClass& rc : RowClasses()) {
        const Column* first = rc.columns.empty() ? nullptr : &rc.columns.front();
        if (first && first->name == "SkillLevel") {
            rules.push_back({rc.name, {rules::kWeaponLevels}, "weapon levels"});
        }
    }
    return rules;
}

std::string RangesText(const std::vector<IdRange>& ranges) {
    std::string text;
    for (const IdRange& r : ranges) {
        text += (text.empty() ? "" : ", ") + rules::RangeText(r);
    }
    return text;
}

// Ties a monster's id to its type: the id must fall in a band, and the type must be the one of
// that band. An id of 1025 with the Normal type is reported, because 1021–1029 belongs to Elite.
void CheckMonsterIds(const Table& table, Report& report) {
    struct Band {
        IdRange range;
        int type;
    };
    static const Band bands[] = {{{1001, 1019}, rules::kNormal},
                                 {{1021, 1029}, rules::kElite},
                                 {{1041, 1049}, rules::kBoss},
                                 {{1099, 1099}, rules::kDeadGod}};
    for (const Row& row : table.Rows()) {
        const Band* band = nullptr;
        // The bands do not overlap, so at most one matches. Ids in the gaps between them, such as
        // 1020 or 1030, match none.
        for (const Band& b : bands) {
            if (b.range.Contains(row.Id())) {
                band = &b;
            }
        }
        const int type = row.Int("Type");
        if (!band) {
            // The bands are written out again in this text, so a change to the table above must be
            // made here too.
            report.Add(table, row, "Id",
                       "outside the ids of monsters (1001–1019, 1021–1029, 1041–1049, 1099)");
        } else if (type != band->type && type >= rules::kNormal && type <= rules::kDeadGod) {
            report.Add(table, row, "Type",
                       std::to_string(type) + " (" + std::string(rules::MonsterTypeName(type)) +
                           ") but the id is in the range of " +
                           std::string(rules::MonsterTypeName(band->type)) + " monsters (" +
                           rules::RangeText(band->range) + ")");
        }
    }
}

// A Hero reward pays the hero whose id is the reward id, so those items carry hero ids.
void CheckRewardItemIds(const Table& table, Report& report) {
    for (const Row& row : table.Rows()) {
        if (IdRange{50001, 50099}.Contains(row.Id())) {
            continue;
        }
        // The hero range counts only together with the Hero type: id 2003 passes as a Hero item
        // and is reported with any other type.
        if (row.Int("Type") == rules::kRewardHero && IdRange{2001, 2010}.Contains(row.Id())) {
            continue;
        }
        report.Add(table, row, "Id",
                   "outside the ids of reward items (50001–50099; a Hero item uses its hero's id)");
    }
}

}  // namespace

// Does nothing unless every table is required, so a partial data set can be checked without a
// report for each absent table.
void CheckTableList(const DataSet& data, const Options& options, Report& report) {
    if (!options.requireEveryTable) {
        return;
    }
    const auto& listed = data.Listed();
    for (const RowClass& rc : RowClasses()) {
        const bool isListed = std::find(listed.begin(), listed.end(), rc.name) != listed.end();
        // A table is reported only when the game reads it and it is neither listed nor loaded. One
        // that is listed but did not load gets no report from this test.
        if (rc.read && !isListed && !data.Get(rc.name)) {
            report.Add("TableConfig.json", "-", "tables",
                       std::string(rc.name) + " is missing (the game reads it)");
        }
    }
    if (!data.HasPaths()) {
        report.Add("BezierPathConfig.json", "-", "Paths",
                   "no readable path list (the axe has no flight paths)");
    }
}

// Goes from the data to the schema: it judges the columns a row has and does not report columns a
// row lacks.
void CheckColumns(const DataSet& data, Report& report) {
    for (const RowClass& rc : RowClasses()) {
        ForRows(data, rc.name, [&](const Table& table, const Row& row) {
            for (auto it = row.Object().begin(); it != row.Object().end(); ++it) {
                const std::string& key = it.key();
                // Id is not among the columns of a row class, so without this branch Find would
                // miss it and each Id would be reported as unknown.
                if (key == "Id") {
                    if (auto p = TypeProblem(*it, ColumnType::Int)) {
                        report.Add(table, row, key, *p);
                    }
                    continue;
                }
                const Column* column = rc.Find(key);
                if (!column) {
                    report.Add(table, row, key, "unknown column, ignored by the game");
                    continue;
                }
                if (auto p = TypeProblem(*it, column->type)) {
                    report.Add(table, row, key, *p);
                }
            }
        });
    }
}

void CheckIds(const DataSet& data, Report& report) {
    for (const RowClass& rc : RowClasses()) {
        ForRows(data, rc.name, [&](const Table& table, const Row& row) {
            // Find gives the first row with an id, so any other row with that id has a different
            // address and is a repeat. Index counts from 0 and the message from 1: if index 4
            // repeats index 1, it says row 5 is the repeat and lookups find row 2.
            const Row* first = table.Find(row.Id());
            if (first != &row) {
                report.Add(table, row, "Id",
                           "repeated at row " + std::to_string(row.Index() + 1) +
                               " of the file; lookups find row " + std::to_string(first->Index() + 1));
            }
        });
    }
    // Built on the first call and kept for later ones.
    static const std::vector<RangeRule> rangeRules = MakeRangeRules();
    for (const RangeRule& rule : rangeRules) {
        ForRows(data, rule.table, [&](const Table& table, const Row& row) {
            for (const IdRange& r : rule.ranges) {
                if (r.Contains(row.Id())) {
                    // Leaves only the lambda, so the check goes on with the next row; the report
                    // below is reached when no range holds the id.
                    return;
                }
            }
            report.Add(table, row, "Id",
                       "outside the ids of " + std::string(rule.kind) + " (" + RangesText(rule.ranges) + ")");
        });
    }
    if (const Table* monsters = data.Get("MonsterTableTable")) {
        CheckMonsterIds(*monsters, report);
    }
    if (const Table* items = data.Get("RewardItemTable")) {
        CheckRewardItemIds(*items, report);
    }
    ForRows(data, "AudioTable", [&](const Table& table, const Row& row) {
        if (!rules::IsSoundId(row.Id())) {
            report.Add(table, row, "Id", "no sound id (600001, 600002, 610xxx, 620xxx)");
        }
    });
}

}  // namespace datacheck
