// Ids that rows name in other tables: monsters, drops, rewards, heroes, skills, paths, talents, sounds.
#include <algorithm>

#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"

namespace datacheck {

namespace {

// Each element is looked up by itself and named with its index, as in "DropId[2]", so a finding
// points at the one wrong entry. An empty array asks for nothing.
void RequireEach(const DataSet& data, Report& report, const Table& t, const Row& row, std::string_view column,
                 std::string_view target) {
    const std::vector<int> ids = row.Ints(column);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        RequireRow(data, report, t, row, rules::At(column, i), ids[i], target);
    }
}

// Talent types are tested against a fixed range of ids, not against the rows of a table.
void RequireTalentTypes(Report& report, const Table& t, const Row& row, std::string_view column) {
    const std::vector<int> types = row.Ints(column);
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!rules::kTalentTypes.Contains(types[i])) {
            report.Add(t, row, rules::At(column, i), rules::TalentTypeText(types[i]));
        }
    }
}

// A column holds 0 when it has no sound, so 0 must be let through before the id ranges are asked.
void RequireSound(Report& report, const Table& t, const Row& row, std::string_view column) {
    const int id = row.Int(column);
    if (id != 0 && !rules::IsSoundId(id)) {
        report.Add(t, row, std::string(column),
                   std::to_string(id) + " is no sound id (600001, 600002, 610xxx, 620xxx; 0 for none)");
    }
}

// A reward item paid out by a row. A Hero item unlocks the hero whose id is the item id, except at the
// end of a battle, where no hero is passed and a Hero item pays nothing.
void RequireReward(const DataSet& data, Report& report, const Table& t, const Row& row,
                   const std::string& column, int id, bool paysHero) {
    // Without the item table, each reward id in all the tables would look wrong, so nothing is
    // checked.
    const Table* items = data.Get("RewardItemTable");
    if (!items) {
        return;
    }
    // The row must be found before its Type is read, and the missing row is the only finding for
    // such an id.
    const Row* item = items->Find(id);
    if (!item) {
        report.Add(t, row, column, std::to_string(id) + " has no row in RewardItemTable.json");
        return;
    }
    // For the other reward types it is enough that the item exists; only a Hero item points on to
    // another table.
    if (item->Int("Type") != rules::kRewardHero) {
        return;
    }
    // Where no hero is paid, a Hero item is reported even if the hero exists. Elsewhere the same
    // id is looked up a second time, now as a hero id in RoleTableTable.
    if (!paysHero) {
        report.Add(t, row, column,
                   std::to_string(id) + " is a Hero reward, which pays nothing at the end of a battle");
    } else if (Lacks(data, "RoleTableTable", id)) {
        report.Add(t, row, column,
                   std::to_string(id) + " is a Hero reward, which unlocks the hero with its id, and " +
                       std::to_string(id) + " has no row in RoleTableTable.json");
    }
}

// Which columns hold reward ids is kept as data, so a new reward column needs only a new entry in
// the list and no new code.
void CheckRewards(const DataSet& data, Report& report) {
    struct RewardColumn {
        std::string_view table;
        std::string_view column;
        // Tells whether the column is read with Ints or with Int. It must agree with the column's
        // type in the schema: FirstRewardId of MapTable is an array, RewardId of SignTable a
        // single number.
        bool array;
        // False for the three MapTable columns, which are paid at the end of a battle, and true
        // for the rest.
        bool paysHero;
    };
    static const RewardColumn columns[] = {
        {"MapTable", "FirstRewardId", true, false},
        {"MapTable", "CommonRewardId", true, false},
        {"MapTable", "FailureRewardId", true, false},
        {"SignTable", "RewardId", false, true},
        {"HuntingFundRewardTable", "ItemId", false, true},
        {"FirstRechargeRewardTable", "RewardId", true, true},
        {"AutoBattleTable", "RewardId", true, true},
        {"NewPlayerGiftTable", "ItemId", true, true},
        {"MonthRewardTable", "ItemId", true, true},
    };
    for (const RewardColumn& c : columns) {
        ForRows(data, c.table, [&](const Table& t, const Row& row) {
            // A single number is named by its column alone, without an index, and the return keeps
            // it away from the array code below.
            if (!c.array) {
                RequireReward(data, report, t, row, std::string(c.column), row.Int(c.column), c.paysHero);
                return;
            }
            const std::vector<int> ids = row.Ints(c.column);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                RequireReward(data, report, t, row, rules::At(c.column, i), ids[i], c.paysHero);
            }
        });
    }
}

// A skill has a model class here if it is listed in WeaponTables(). 30014 and 30015 lie inside
// kActiveSkills but are not in that list, so being in the range is not enough.
bool HasModelClass(int skillId) {
    const auto& weapons = rules::WeaponTables();
    return std::any_of(weapons.begin(), weapons.end(),
                       [&](const rules::WeaponTable& w) { return w.skillId == skillId; });
}

void CheckSkills(const DataSet& data, Report& report) {
    ForRows(data, "ActiveSkillTableTable", [&](const Table& t, const Row& row) {
        const std::string expected = "Skill" + std::to_string(row.Id());
        const std::string name = row.Text("SkillName");
        // With a class, the name must be "Skill" and the id, such as Skill30007. Without one the
        // name does not matter, and the row is reported only if it is shown.
        if (HasModelClass(row.Id())) {
            if (name != expected) {
                report.Add(t, row, "SkillName",
                           "\"" + name + "\" but the weapon's model class is " + expected);
            }
        } else if (row.Bool("Show")) {
            report.Add(t, row, "Show",
                       "true, but no weapon class exists for this id, so it can never be granted");
        }
        RequireSound(report, t, row, "AudioId");
        const std::vector<int> paths = row.Ints("PathId");
        // When HasPaths() is false the lookups are left out, since otherwise each PathId of each
        // skill would be reported.
        if (data.HasPaths()) {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                if (!data.FindPath(paths[i])) {
                    report.Add(t, row, rules::At("PathId", i),
                               std::to_string(paths[i]) + " has no path in BezierPathConfig.json");
                }
            }
        }
        // This counts the entries only, so it holds with or without the path file. The size is 0
        // for an empty array, which is reported too.
        if (row.Id() == rules::kAxeSkillId && paths.size() < 2) {
            report.Add(t, row, "PathId", "the axe flies along two paths (PathId[0] and PathId[1])");
        }
    });
    // Passive skills have no list of classes to ask, so each row must carry the name made from its
    // id, shown or not.
    ForRows(data, "PassiveSkillTableTable", [&](const Table& t, const Row& row) {
        const std::string expected = "Skill" + std::to_string(row.Id());
        if (row.Text("SkillName") != expected) {
            report.Add(
                t, row, "SkillName",
                "\"" + row.Text("SkillName") + "\" but the passive skill's model class is " + expected);
        }
    });
}

// Skills the game grants by id: the tutorial's three offers and its full build.
void CheckFixedSkills(const DataSet& data, Report& report) {
    struct Fixed {
        int id;
        std::string_view use;
    };
    static const Fixed skills[] = {{30008, "the tutorial offers it"},
                                   {30012, "the tutorial offers it"},
                                   {40010, "the tutorial offers it"},
                                   {30003, "the tutorial's full build grants it"},
                                   {30013, "the tutorial's full build grants it"},
                                   {30006, "the tutorial's full build grants it"}};
    for (const Fixed& skill : skills) {
        // The id alone decides the table: 40010 lies in the passive range and is looked up there,
        // while 30008 goes to the active skills.
        const char* table =
            rules::kPassiveSkills.Contains(skill.id) ? "PassiveSkillTableTable" : "ActiveSkillTableTable";
        if (Lacks(data, table, skill.id)) {
            // There is no row to pass along when the row is what is missing, so the file and the
            // id are given as text. The id column of the finding then still names the skill.
            report.Add(std::string(table) + ".json", std::to_string(skill.id), "-",
                       "missing: " + std::string(skill.use));
        }
    }
}

void CheckPaths(const DataSet& data, Report& report) {
    const std::string file = "BezierPathConfig.json";
    const auto& paths = data.Paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string id = std::to_string(paths[i].pathId);
        // Each path is compared only with those before it, so the first one with an id is not
        // reported. If three paths share an id, the second and the third make the same line, and
        // Report keeps it once.
        for (std::size_t j = 0; j < i; ++j) {
            if (paths[j].pathId == paths[i].pathId) {
                report.Add(file, id, "PathId", "repeated; lookups find the first path with this id");
                break;
            }
        }
        // The number of points must be exactly 50, while the control points below have only an
        // upper limit.
        if (paths[i].points != 50) {
            report.Add(file, id, "PathPoint",
                       std::to_string(paths[i].points) + " points; every path is sampled at 50 points");
        }
        if (paths[i].controlPoints > 4) {
            report.Add(file, id, "CtrlPoint",
                       std::to_string(paths[i].controlPoints) + " control points; a path has at most 4");
        }
    }
}

}  // namespace

void CheckReferences(const DataSet& data, Report& report) {
    ForRows(data, "MonsterRefreshTable", [&](const Table& t, const Row& row) {
        RequireEach(data, report, t, row, "MonsterId", "MonsterTableTable");
        RequireEach(data, report, t, row, "DropId", "PropTableTable");
        // 0 stands for no special monster and must not be looked up.
        if (const int special = row.Int("SpecialMonster"); special != 0) {
            RequireRow(data, report, t, row, "SpecialMonster", special, "SpecialMonsterTable");
        }
    });
    ForRows(data, "MonsterTableTable", [&](const Table& t, const Row& row) {
        RequireEach(data, report, t, row, "DropId", "PropTableTable");
    });
    ForRows(data, "SpecialMonsterTable", [&](const Table& t, const Row& row) {
        RequireRow(data, report, t, row, "MonsterId", row.Int("MonsterId"), "MonsterTableTable");
    });
    ForRows(data, "PropDropTableTable", [&](const Table& t, const Row& row) {
        RequireEach(data, report, t, row, "PropId", "PropTableTable");
    });
    ForRows(data, "PropTableTable",
            [&](const Table& t, const Row& row) { RequireSound(report, t, row, "AudioId"); });
    ForRows(data, "MapTable",
            [&](const Table& t, const Row& row) { RequireSound(report, t, row, "AudioId"); });
    CheckRewards(data, report);
    // ItemId holds hero ids here, not reward items, so this table is checked against
    // RoleTableTable and is not in the list of CheckRewards.
    ForRows(data, "DailyGiftTable", [&](const Table& t, const Row& row) {
        RequireEach(data, report, t, row, "ItemId", "RoleTableTable");
    });
    ForRows(data, "RoleTableTable", [&](const Table& t, const Row& row) {
        // The same id is tested twice: it needs a row among the active skills, and it needs a
        // weapon class as well.
        const int skill = row.Int("ExclusiveSkillId");
        RequireRow(data, report, t, row, "ExclusiveSkillId", skill, "ActiveSkillTableTable");
        // An id outside the range is left to the row check above. 30014 is inside it but has no
        // class, so even with a row in the skill table it is reported here.
        if (rules::kActiveSkills.Contains(skill) && !HasModelClass(skill)) {
            report.Add(t, row, "ExclusiveSkillId",
                       std::to_string(skill) + " has no weapon class, so the hero starts without a weapon");
        }
        RequireTalentTypes(report, t, row, "TalentId");
        // Heroes and their fragment rows share ids. This finds a hero without fragments, and the
        // check of RoleFragmentTable below finds fragments without a hero; neither one alone
        // covers both.
        RequireRow(data, report, t, row, "Id", row.Id(), "RoleFragmentTable");
    });
    ForRows(data, "RoleFragmentTable", [&](const Table& t, const Row& row) {
        RequireRow(data, report, t, row, "Id", row.Id(), "RoleTableTable");
        RequireTalentTypes(report, t, row, "AttributeType");
    });
    ForRows(data, "GameInitTable", [&](const Table& t, const Row& row) {
        RequireRow(data, report, t, row, "MapStartId", row.Int("MapStartId"), "MapTable");
    });
    ForRows(data, "ShopTable", [&](const Table& t, const Row& row) {
        const int type = row.Int("ItemType");
        // ItemType decides which table ExhibitId points into: 5 means DiamondShopTable and 1 means
        // GoldShopTable. For other types the target stays null and the ids are not checked.
        const char* target = type == rules::kRewardDiamond ? "DiamondShopTable"
                             : type == rules::kRewardCoin  ? "GoldShopTable"
                                                           : nullptr;
        if (target) {
            RequireEach(data, report, t, row, "ExhibitId", target);
        }
    });
    // These three go through whole tables or lists of their own. Report keeps findings in the
    // order they are made, so moving a call moves its lines in the output.
    CheckSkills(data, report);
    CheckFixedSkills(data, report);
    CheckPaths(data, report);
}

}  // namespace datacheck
