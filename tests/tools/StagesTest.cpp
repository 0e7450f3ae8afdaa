/*
 * Breaks a small but valid data set in one place per case and compares the data checker's report
 * with the exact lines expected. Each case pairs a name and an edit of the world's JSON tables
 * with the lines that edit must cause; an empty list means the edited data must still pass. The
 * edits reach into tables by name and row id, so they depend on rows such as 101005 or 501 being
 * in the base world. Cases do not build on one another: groups added for stage 102 do not show up
 * in later expectations.
 */
#include "MiniWorld.h"

namespace toolstest {
namespace {

// Gives a stage count groups of ordinary monsters, the last one with the boss.
void ReplaceGroups(MiniWorld& w, int stage, int count) {
    // A reference into the world's table, so the assignment at the end changes the data under
    // check. The new list is built apart because the loop still reads the old rows.
    Json& rows = w.Rows("MonsterRefreshTable");
    Json kept = Json::array();
    for (const Json& row : rows) {
        // A group id is the stage id times 1000 plus the group number: 101005 / 1000 gives 101, so
        // every group of that stage is dropped whatever its number.
        if (row["Id"].get<int>() / 1000 != stage) {
            kept.push_back(row);
        }
    }
    // Numbers run from 1 without gaps: stage 101 with 9 groups gets 101001 to 101009, and only
    // 101009 carries the boss 1041. With a count of 0 the loop does nothing and the stage is left
    // without groups.
    for (int n = 1; n <= count; ++n) {
        const bool last = n == count;
        kept.push_back({{"Id", stage * 1000 + n},
                        {"Interval", 0.4},
                        {"MonsterId", last ? Json{1001, 1041} : Json{1001}},
                        {"MonsterNum", last ? Json{6, 1} : Json{6}}});
    }
    // The new groups were appended behind those of other stages. Without the sort a later stage's
    // rows could stand before them, and the checker would add order complaints to the one a case
    // is about.
    std::sort(kept.begin(), kept.end(),
              [](const Json& a, const Json& b) { return a["Id"].get<int>() < b["Id"].get<int>(); });
    rows = kept;
}

// Changing 101005 to 101011 in place breaks two rules at once: 101006 now follows a larger id, and
// the fifth group has the wrong number. A missing stage is reported once, at its first group, not
// for all ten.
TEST(DataCheckStages, StagesAndTheirGroups) {
    ExpectLines({
        {"nine groups",
         [](MiniWorld& w) { ReplaceGroups(w, 101, 9); },
         {"MapTable.json: row 101: Id: 9 refresh groups in MonsterRefreshTable.json; a stage has 10–20"}},
        {"twenty groups are fine", [](MiniWorld& w) { ReplaceGroups(w, 101, 20); }, {}},
        {"a gap in the numbers",
         [](MiniWorld& w) { w.Row("MonsterRefreshTable", 101005)["Id"] = 101011; },
         {"MonsterRefreshTable.json: row 101006: Id: follows 101011; a stage reads its groups in sorted "
          "order and "
          "stops at the first one of a later stage",
          "MonsterRefreshTable.json: row 101011: Id: group 5 of stage 101 should be 101005"}},
        {"groups without a stage",
         [](MiniWorld& w) { ReplaceGroups(w, 102, 10); },
         {"MonsterRefreshTable.json: row 102001: Id: stage 102 has no row in MapTable.json"}},
        {"a stage without groups",
         [](MiniWorld& w) { ReplaceGroups(w, 101, 0); },
         {"MapTable.json: row 101: Id: 0 refresh groups in MonsterRefreshTable.json; a stage has 10–20",
          "MapTable.json: row 101: Id: no refresh groups in MonsterRefreshTable.json (ids 101001…)"}},
        {"the first group is a boss fight",
         [](MiniWorld& w) { w.Row("MonsterRefreshTable", 101001)["MonsterId"] = {1041}; },
         {"MonsterRefreshTable.json: row 101001: MonsterId: the first group of a stage holds no Normal "
          "monster"}},
        {"no boss at the end",
         [](MiniWorld& w) {
             // Monsters and their counts are parallel lists, so both shrink to one entry; changing
             // only one would leave lists of different lengths.
             w.Row("MonsterRefreshTable", 100010)["MonsterId"] = {1001};
             w.Row("MonsterRefreshTable", 100010)["MonsterNum"] = {6};
         },
         {"MonsterRefreshTable.json: row 100010: MonsterId: the last group of a stage holds no Boss, so the "
          "stage "
          "cannot be won"}},
        {"an empty group",
         [](MiniWorld& w) {
             // Both lists are emptied together, so the only thing left to report is that nothing
             // spawns.
             w.Row("MonsterRefreshTable", 101003)["MonsterId"] = Json::array();
             w.Row("MonsterRefreshTable", 101003)["MonsterNum"] = Json::array();
         },
         {"MonsterRefreshTable.json: row 101003: MonsterId: empty: the group spawns no monster"}},
        {"a monster count of 0",
         [](MiniWorld& w) { w.Row("MonsterRefreshTable", 101003)["MonsterNum"] = {0}; },
         {"MonsterRefreshTable.json: row 101003: MonsterNum[0]: must be above 0 (how many of the monster "
          "come)"}},
        {"a spawn interval of 0",
         [](MiniWorld& w) { w.Row("MonsterRefreshTable", 101003)["Interval"] = 0; },
         {"MonsterRefreshTable.json: row 101003: Interval: must be above 0 (seconds between the group's "
          "spawns)"}},
        {"a factor that cancels life",
         [](MiniWorld& w) { w.Row("MonsterRefreshTable", 101003)["HPPercent"] = -1; },
         {"MonsterRefreshTable.json: row 101003: HPPercent: adds to a factor of 1, and this leaves nothing"}},
        {"a short stage",
         [](MiniWorld& w) { w.Row("MapTable", 101)["Time"] = 240; },
         {"MapTable.json: row 101: Time: 240 s; a stage lasts 300–900 s"}},
        {"the tutorial may be short but not endless",
         [](MiniWorld& w) { w.Row("MapTable", 100)["Time"] = 901; },
         {"MapTable.json: row 100: Time: 901 s; a stage lasts up to 900 s"}},
        {"stages out of order",
         [](MiniWorld& w) {
             // After the swap the table starts 101, 100. That breaks the rule for the first row
             // and the rule of rising ids, hence two lines from one edit.
             Json& maps = w.Rows("MapTable");
             std::swap(maps[0], maps[1]);
         },
         {"MapTable.json: row 101: Id: the first stage row is the tutorial stage 100",
          "MapTable.json: row 100: Id: follows 101; stages unlock in table order, so ids must rise"}},
    });
}

// Row 501 is a TopAndDown formation in the base world, which fills 5 columns: 7 monsters leave 7 -
// 5 = 2 over and are reported, while 4 stay below one full row and pass.
TEST(DataCheckStages, Formations) {
    ExpectLines({
        {"a boss in a formation",
         [](MiniWorld& w) { w.Row("SpecialMonsterTable", 501)["MonsterId"] = 1041; },
         {"SpecialMonsterTable.json: row 501: MonsterId: 1041 is a Boss; a formation's monsters die when it "
          "ends, "
          "which would win the battle"}},
        {"a column left over",
         [](MiniWorld& w) { w.Row("SpecialMonsterTable", 501)["MonsterCount"] = 7; },
         {"SpecialMonsterTable.json: row 501: MonsterCount: 7 in a TopAndDown formation; its 5 columns take "
          "fewer "
          "than 5 or a multiple of 5"}},
        {"fewer than five in columns",
         [](MiniWorld& w) { w.Row("SpecialMonsterTable", 501)["MonsterCount"] = 4; },
         {}},
        {"other shapes take any count",
         [](MiniWorld& w) {
             // The shape has to change along with the count, since 7 is refused for the row's own
             // shape.
             w.Row("SpecialMonsterTable", 501)["ShapeType"] = 0;
             w.Row("SpecialMonsterTable", 501)["MonsterCount"] = 7;
         },
         {}},
        {"an unknown shape",
         [](MiniWorld& w) { w.Row("SpecialMonsterTable", 501)["ShapeType"] = 3; },
         {"SpecialMonsterTable.json: row 501: ShapeType: 3 is no formation shape (0–2)"}},
    });
}

}  // namespace
}  // namespace toolstest
