// Level ladders and other tables whose rows are found by position or by a running number.
#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"
#include "Schema.h"

namespace datacheck {

namespace {

// Rows numbered first, first + 1, ... in file order.
void Consecutive(Report& report, const Table& t, int first, std::string_view what) {
    // Rows are judged by their place in the file and not by sorting, so a table with all the right
    // ids in the wrong order is reported too.
    for (const Row& row : t.Rows()) {
        // Index() counts from 0, which is why the message adds 1 to it. With first = 1, the third
        // row has index 2 and must have id 3.
        const int expected = first + static_cast<int>(row.Index());
        if (row.Id() != expected) {
            report.Add(t, row, "Id",
                       "row " + std::to_string(row.Index() + 1) + " of the file should be " +
                           std::to_string(expected) + " (" + std::string(what) + ")");
            // One finding is enough, since a missing or extra row shifts all the rows after it.
            // Ids 1, 2, 4, 5 are reported once, at 4, although 5 is out of step as well.
            return;
        }
    }
}

// An array of levels that reads 1, 2, ..., N.
void LevelArray(Report& report, const Table& t, const Row& row, std::string_view column) {
    const std::vector<int> levels = row.Ints(column);
    if (levels.empty()) {
        report.Add(t, row, std::string(column), "empty: the skill or talent has no level");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Element i must be i + 1. For [1, 2, 4] the finding is at index 2 and reads "4 but levels
        // run 1..3".
        if (levels[i] != static_cast<int>(i) + 1) {
            report.Add(t, row, rules::At(column, i),
                       std::to_string(levels[i]) + " but levels run 1.." + std::to_string(levels.size()));
            return;
        }
    }
}

void WeaponLevels(const DataSet& data, Report& report, const rules::WeaponTable& w) {
    const Table* t = data.Get(w.table);
    // A table that cannot be had is passed over here without a finding.
    if (!t) {
        return;
    }
    // An empty table would pass all the row checks below without a word, so it gets its own
    // finding first.
    if (t->Empty()) {
        report.AddTable(*t, "-", "no levels: weapon " + std::to_string(w.skillId) + " has nothing to fire");
        return;
    }
    Consecutive(report, *t, 1, "row id = level");
    // The column is looked up in the schema because weapons differ: most have an array of damage,
    // PentagramTableTable has a single number, and the laurel and lancet tables have no Damage at
    // all, which makes this null.
    const Column* damage = t->Class()->Find("Damage");
    for (const Row& row : t->Rows()) {
        // This compares with the row's own id and not with its place, so it goes on for each row
        // even where Consecutive stopped at an earlier one.
        if (row.Int("SkillLevel") != row.Id()) {
            report.Add(
                *t, row, "SkillLevel",
                std::to_string(row.Int("SkillLevel")) + " but the row is level " + std::to_string(row.Id()));
        }
        if (row.Float("CD") <= 0.0f) {
            report.Add(*t, row, "CD", "must be above 0 (seconds between volleys)");
        }
        if (damage && damage->type == ColumnType::IntArray) {
            const std::vector<int> d = row.Ints("Damage");
            // The size is tested first, because d[0] and d[1] may be read only when both are
            // there. [5, 3] and [-1, 4] are reported; [4, 4] passes.
            if (d.size() != 2) {
                report.Add(*t, row, "Damage",
                           std::to_string(d.size()) + " entries; damage is [minimum, maximum]");
            } else if (d[0] < 0 || d[0] > d[1]) {
                report.Add(
                    *t, row, "Damage",
                    "[" + std::to_string(d[0]) + ", " + std::to_string(d[1]) + "] is not [minimum, maximum]");
            }
        }
    }
}

void RoleLevels(const DataSet& data, Report& report) {
    const Table* t = data.Get("RoleLevelTableTable");
    if (!t) {
        return;
    }
    // A wrong count does not end the check; the rows that are there are still compared below.
    if (t->Rows().size() != static_cast<std::size_t>(rules::kRoleLevels)) {
        report.AddTable(*t, "-",
                        std::to_string(t->Rows().size()) + " levels; the hero levels 1.." +
                            std::to_string(rules::kRoleLevels) + " in battle");
    }
    Consecutive(report, *t, 1, "row id = level");
    // Each total is the one before plus this level, so a slip shows once, where it happens.
    long long before = 0;
    for (const Row& row : t->Rows()) {
        if (row.Int("Level") != row.Id()) {
            report.Add(
                *t, row, "Level",
                std::to_string(row.Int("Level")) + " but the row is level " + std::to_string(row.Id()));
        }
        const int experience = row.Int("LevelExperience");
        if (experience <= 0) {
            report.Add(*t, row, "LevelExperience", "must be above 0 (experience to reach the next level)");
        }
        // The sum is made in long long, so a large total cannot overflow an int before it is
        // compared.
        const long long expected = before + experience;
        if (row.Int("SumLevelExperience") != expected) {
            report.Add(*t, row, "SumLevelExperience",
                       std::to_string(row.Int("SumLevelExperience")) + " but the total before plus " +
                           std::to_string(experience) + " is " + std::to_string(expected));
        }
        // The table's own total is carried on, not the expected one. With experience 10, 20, 30
        // and totals 10, 35, 65, the second row is reported (35, not 30), and the third passes
        // because 35 + 30 is 65.
        before = row.Int("SumLevelExperience");
    }
}

}  // namespace

// Each group of tables is checked without regard to the others, so a finding in one never stops
// the next. The order of the calls sets only the order of the findings.
void CheckLevels(const DataSet& data, Report& report) {
    for (const rules::WeaponTable& w : rules::WeaponTables()) {
        WeaponLevels(data, report, w);
    }
    RoleLevels(data, report);
    ForRows(data, "PassiveSkillTableTable",
            [&](const Table& t, const Row& row) { LevelArray(report, t, row, "Level"); });
    // Talents that are never listed are never bought.
    ForRows(data, "TalentTableTable", [&](const Table& t, const Row& row) {
        if (row.Int("Order") != 0) {
            LevelArray(report, t, row, "Level");
        }
    });
    ForRows(data, "RoleFragmentTable",
            [&](const Table& t, const Row& row) { LevelArray(report, t, row, "Lv"); });
    // The first id comes from the table itself, so the steps may begin at any number as long as
    // they run on without gaps. The test for an empty table must come before front().
    if (const Table* guide = data.Get("GuideTable"); guide && !guide->Empty()) {
        Consecutive(report, *guide, guide->Rows().front().Id(), "steps are numbered one after another");
    }
    if (const Table* sign = data.Get("SignTable")) {
        if (sign->Rows().size() != static_cast<std::size_t>(rules::kSignDays)) {
            report.AddTable(*sign, "-",
                            std::to_string(sign->Rows().size()) + " days; the calendar has " +
                                std::to_string(rules::kSignDays));
        }
        Consecutive(report, *sign, 1, "row n is day n");
    }
    // Only the number of rows is checked here; their ids are not.
    if (const Table* month = data.Get("MonthRewardTable");
        month && month->Rows().size() != static_cast<std::size_t>(rules::kMonthCardRows)) {
        report.AddTable(*month, "-",
                        std::to_string(month->Rows().size()) + " rows; the month card pays " +
                            std::to_string(rules::kMonthCardRows) + " claims");
    }
}

}  // namespace datacheck
