/*
 * Checks the tables whose rows or cells form a sequence, such as weapon levels, hero levels, guide
 * steps and sign-in days. Each case breaks the numbering, the length or a value of one such table
 * in a fresh world, and ExpectLines requires exactly the listed lines.
 */
#include "MiniWorld.h"

namespace toolstest {
namespace {

TEST(DataCheckLevels, LaddersRunOneByOne) {
    // The experience case rests on a running total: ten per level gives 10 * (1 + ... + 40) = 8200
    // at level 40, so raising that level from 400 to 401 makes the expected total 7800 + 401 =
    // 8201.
    ExpectLines({
        {"weapon level skipped",
         [](MiniWorld& w) {
             // The order matters: once the Id is 3, the next line finds the row under 3.
             // SkillLevel follows the Id so that only the gap is reported.
             w.Row("WhipTableTable", 2)["Id"] = 3;
             w.Row("WhipTableTable", 3)["SkillLevel"] = 3;
         },
         {"WhipTableTable.json: row 3: Id: row 2 of the file should be 2 (row id = level)"}},
        {"weapon level number differs",
         [](MiniWorld& w) { w.Row("AxTableTable", 2)["SkillLevel"] = 1; },
         {"AxTableTable.json: row 2: SkillLevel: 1 but the row is level 2"}},
        {"damage upside down",
         [](MiniWorld& w) {
             w.Row("AxTableTable", 1)["Damage"] = {5, 2};
         },
         {"AxTableTable.json: row 1: Damage: [5, 2] is not [minimum, maximum]"}},
        {"no cool-down",
         [](MiniWorld& w) { w.Row("WhipTableTable", 1)["CD"] = 0; },
         {"WhipTableTable.json: row 1: CD: must be above 0 (seconds between volleys)"}},
        {"weapon without levels",
         [](MiniWorld& w) { w.Rows("AxTableTable") = Json::array(); },
         {"AxTableTable.json: row -: -: no levels: weapon 30007 has nothing to fire"}},
        {"experience sum off",
         [](MiniWorld& w) { w.Row("RoleLevelTableTable", 40)["LevelExperience"] = 401; },
         {"RoleLevelTableTable.json: row 40: SumLevelExperience: 8200 but the total before plus 401 is "
          "8201"}},
        {"hero levels stop at 99",
         [](MiniWorld& w) { w.Erase("RoleLevelTableTable", 100); },
         {"RoleLevelTableTable.json: row -: -: 99 levels; the hero levels 1..100 in battle"}},
        {"passive levels skip",
         [](MiniWorld& w) {
             // Two entries still match the two in GradeValuePercent, so only the jump from 1 to 3
             // is reported.
             w.Row("PassiveSkillTableTable", 40001)["Level"] = {1, 3};
         },
         {"PassiveSkillTableTable.json: row 40001: Level[1]: 3 but levels run 1..2"}},
        {"talent levels from 0",
         [](MiniWorld& w) {
             w.Row("TalentTableTable", 20001)["Level"] = {0, 1, 2};
         },
         {"TalentTableTable.json: row 20001: Level[0]: 0 but levels run 1..3"}},
        {"guide step skipped",
         [](MiniWorld& w) { w.Row("GuideTable", 3)["Id"] = 4; },
         {"GuideTable.json: row 4: Id: row 3 of the file should be 3 (steps are numbered one after "
          "another)"}},
        {"six sign-in days",
         [](MiniWorld& w) { w.Erase("SignTable", 7); },
         {"SignTable.json: row -: -: 6 days; the calendar has 7"}},
        {"month card short",
         [](MiniWorld& w) { w.Erase("MonthRewardTable", 97130); },
         {"MonthRewardTable.json: row -: -: 29 rows; the month card pays 30 claims"}},
    });
}

}  // namespace
}  // namespace toolstest
