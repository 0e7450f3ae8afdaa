// Stages and their refresh groups: the wave timeline a battle walks through.
#include <map>

#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"

namespace datacheck {

namespace {

// Both ends are allowed: the checks compare with < and >, so 10 and 20 groups pass, as do 300 and
// 900 seconds. The report texts print these constants, so changing one here also changes the
// message.
constexpr int kMinGroups = 10;
constexpr int kMaxGroups = 20;
constexpr int kMinTime = 300;
constexpr int kMaxTime = 900;

// Gives 0 both when the monster table is not loaded and when the id has no row in it. Callers
// compare the result with one wanted type, so an unknown monster is not reported as unknown here.
int MonsterType(const DataSet& data, int monsterId) {
    const Table* monsters = data.Get("MonsterTableTable");
    const Row* row = monsters ? monsters->Find(monsterId) : nullptr;
    return row ? row->Int("Type") : 0;
}

// One matching monster is enough; the others in the group may be of other types. An empty
// MonsterId list gives false.
bool HoldsType(const DataSet& data, const Row& group, int type) {
    for (int id : group.Ints("MonsterId")) {
        if (MonsterType(data, id) == type) {
            return true;
        }
    }
    return false;
}

// Looks at one row on its own. What depends on the neighbouring rows, such as order, numbering and
// the first and last group, is checked in CheckStages.
void CheckGroup(Report& report, const Table& t, const Row& row) {
    const std::vector<int> ids = row.Ints("MonsterId");
    const std::vector<int> nums = row.Ints("MonsterNum");
    if (ids.empty()) {
        report.Add(t, row, "MonsterId", "empty: the group spawns no monster");
    }
    for (std::size_t i = 0; i < nums.size(); ++i) {
        if (nums[i] <= 0) {
            report.Add(t, row, rules::At("MonsterNum", i), "must be above 0 (how many of the monster come)");
        }
    }
    if (row.Float("Interval") <= 0.0f) {
        report.Add(t, row, "Interval", "must be above 0 (seconds between the group's spawns)");
    }
    // These columns hold an offset that is added to 1, not the factor itself: -0.5 leaves 0.5 and
    // passes, while -1 leaves 0 and is reported.
    for (const char* factor : {"HPPercent", "DamagePercent", "SpeedPercent"}) {
        if (1.0f + row.Float(factor) <= 0.0f) {
            report.Add(t, row, factor, "adds to a factor of 1, and this leaves nothing");
        }
    }
}

// Joins one map row with its refresh groups, the groups in file order. Either side can be missing:
// mapRow stays null for groups whose stage has no map row, and groups stays empty for a stage
// without any. The pointers refer to rows owned by the tables.
struct Stage {
    const Row* mapRow = nullptr;
    std::vector<const Row*> groups;
};

}  // namespace

void CheckStages(const DataSet& data, Report& report) {
    const Table* maps = data.Get("MapTable");
    const Table* groups = data.Get("MonsterRefreshTable");
    // Filled from both tables before any stage is judged, so that a stage known to only one of
    // them still gets an entry.
    std::map<int, Stage> stages;
    if (maps) {
        int previous = 0;
        for (const Row& row : maps->Rows()) {
            stages[row.Id()].mapRow = &row;
            if (row.Index() == 0 && row.Id() != rules::kTutorialMapId) {
                report.Add(
                    *maps, row, "Id",
                    "the first stage row is the tutorial stage " + std::to_string(rules::kTutorialMapId));
            }
            // Each row is compared with the one just before it, not with the highest id so far:
            // 100, 105, 103, 104 gives one report, at 103. An equal id is reported too.
            if (row.Index() > 0 && row.Id() <= previous) {
                report.Add(*maps, row, "Id",
                           "follows " + std::to_string(previous) +
                               "; stages unlock in table order, so ids must rise");
            }
            previous = row.Id();
        }
        if (!maps->Has(rules::kFirstStageAfterTutorial)) {
            report.AddTable(*maps, "Id",
                            "no stage " + std::to_string(rules::kFirstStageAfterTutorial) +
                                ", where a finished tutorial sends the player");
        }
    }
    if (groups) {
        int previous = 0;
        for (const Row& row : groups->Rows()) {
            CheckGroup(report, *groups, row);
            if (row.Index() > 0 && row.Id() <= previous) {
                report.Add(*groups, row, "Id",
                           "follows " + std::to_string(previous) +
                               "; a stage reads its groups in sorted order and stops at the "
                               "first one of a later stage");
            }
            previous = row.Id();
            // Whole division drops the group's number within the stage and leaves the stage id.
            // This is the reverse of the expected id computed further down, so both must use the
            // same key.
            stages[row.Id() / rules::kSceneLevelKey].groups.push_back(&row);
        }
    }
    for (const auto& [stageId, stage] : stages) {
        // An entry without a map row was made by the group loop, so groups is loaded and the list
        // has at least one row, which front() needs. When MapTable itself is not loaded nothing is
        // reported, or every stage would be blamed for it.
        if (!stage.mapRow) {
            if (maps) {
                report.Add(*groups, *stage.groups.front(), "Id",
                           "stage " + std::to_string(stageId) + " has no row in MapTable.json");
            }
            continue;
        }
        const Row& mapRow = *stage.mapRow;
        const int time = mapRow.Int("Time");
        const bool tutorial = stageId == rules::kTutorialMapId;
        // The tutorial has no lower limit beyond being above 0: 120 s passes there but is reported
        // for any other stage.
        if (tutorial ? (time <= 0 || time > kMaxTime) : (time < kMinTime || time > kMaxTime)) {
            report.Add(*maps, mapRow, "Time",
                       std::to_string(time) + " s; a stage lasts " +
                           (tutorial ? "up to " : std::to_string(kMinTime) + "–") + std::to_string(kMaxTime) +
                           " s");
        }
        if (!groups) {
            continue;
        }
        const int count = static_cast<int>(stage.groups.size());
        if (count < kMinGroups || count > kMaxGroups) {
            report.Add(*maps, mapRow, "Id",
                       std::to_string(count) + " refresh groups in MonsterRefreshTable.json; a stage has " +
                           std::to_string(kMinGroups) + "–" + std::to_string(kMaxGroups));
        }
        // Group numbers start at 1 and have no gaps. The loop stops at the first mismatch because
        // one missing group shifts all later ones: with numbers 1, 2, 4, 5 only the third is
        // reported, not the fourth as well.
        for (int i = 0; i < count; ++i) {
            const Row& group = *stage.groups[i];
            const int expected = stageId * rules::kSceneLevelKey + i + 1;
            if (group.Id() != expected) {
                report.Add(*groups, group, "Id",
                           "group " + std::to_string(i + 1) + " of stage " + std::to_string(stageId) +
                               " should be " + std::to_string(expected));
                break;
            }
        }
        // front() and back() below need a non-empty list, and without the monster table no type
        // can be looked up.
        if (count == 0 || !data.Get("MonsterTableTable")) {
            continue;
        }
        if (!HoldsType(data, *stage.groups.front(), rules::kNormal)) {
            report.Add(*groups, *stage.groups.front(), "MonsterId",
                       "the first group of a stage holds no Normal monster");
        }
        if (!HoldsType(data, *stage.groups.back(), rules::kBoss)) {
            report.Add(*groups, *stage.groups.back(), "MonsterId",
                       "the last group of a stage holds no Boss, so the stage cannot be won");
        }
    }
    // Runs only when both tables are loaded, so a missing group table is not reported once per
    // stage. The lookup adds no entry, since the first loop made one for each map row.
    if (maps && groups) {
        for (const Row& row : maps->Rows()) {
            if (stages[row.Id()].groups.empty()) {
                report.Add(*maps, row, "Id",
                           "no refresh groups in MonsterRefreshTable.json (ids " +
                               std::to_string(row.Id() * rules::kSceneLevelKey + 1) + "…)");
            }
        }
    }
    ForRows(data, "SpecialMonsterTable", [&](const Table& t, const Row& row) {
        // A formation monster dies by itself when its time runs out; a Boss dying ends the battle.
        if (MonsterType(data, row.Int("MonsterId")) == rules::kBoss) {
            report.Add(t, row, "MonsterId",
                       std::to_string(row.Int("MonsterId")) +
                           " is a Boss; a formation's monsters die when it ends, "
                           "which would win the battle");
        }
        const int n = row.Int("MonsterCount");
        // Fewer monsters than columns is allowed, and from there on only full multiples: with 5
        // columns, 3 and 10 pass and 7 is reported.
        if (row.Int("ShapeType") == rules::kTopAndDown && n >= rules::kTopAndDownLines &&
            n % rules::kTopAndDownLines != 0) {
            report.Add(t, row, "MonsterCount",
                       std::to_string(n) +
                           " in a TopAndDown formation; its 5 columns take fewer than 5 or a "
                           "multiple of 5");
        }
    });
}

}  // namespace datacheck
