/*
 * Checks the links between tables: ids must name rows that exist and can be used in that place,
 * and whatever is drawn or shown must have its art and texts. The cases redirect an id, remove its
 * target or blank a cell in a fresh world, then ExpectLines compares the full output. Where a case
 * adds new rows, it also supplies the art and texts they need, so that only the link under test is
 * reported.
 */
#include "MiniWorld.h"

namespace toolstest {
namespace {

// A broken link is reported at the row that holds the id, not at the target table, and a list
// entry is given with its index counted from 0.
TEST(DataCheckReferences, BattleRowsNameRowsThatExist) {
    ExpectLines({
        {"unknown monster in a group",
         [](MiniWorld& w) { w.Row("MonsterRefreshTable", 100003)["MonsterId"] = {1002}; },
         {"MonsterRefreshTable.json: row 100003: MonsterId[0]: 1002 has no row in MonsterTableTable.json"}},
        {"unknown drop in a group",
         [](MiniWorld& w) {
             // The first entry stays valid and the list keeps its length, so the message has to
             // point at DropId[1].
             w.Row("MonsterRefreshTable", 101004)["DropId"] = {60001, 60050};
         },
         {"MonsterRefreshTable.json: row 101004: DropId[1]: 60050 has no row in PropTableTable.json"}},
        {"unknown formation",
         [](MiniWorld& w) { w.Row("MonsterRefreshTable", 101002)["SpecialMonster"] = 502; },
         {"MonsterRefreshTable.json: row 101002: SpecialMonster: 502 has no row in "
          "SpecialMonsterTable.json"}},
        {"unknown formation monster",
         [](MiniWorld& w) { w.Row("SpecialMonsterTable", 501)["MonsterId"] = 1010; },
         {"SpecialMonsterTable.json: row 501: MonsterId: 1010 has no row in MonsterTableTable.json"}},
        {"unknown monster drop",
         [](MiniWorld& w) { w.Row("MonsterTableTable", 1041)["DropId"] = {60077}; },
         {"MonsterTableTable.json: row 1041: DropId[0]: 60077 has no row in PropTableTable.json"}},
        {"unknown decoration drop",
         [](MiniWorld& w) { w.Row("PropDropTableTable", 160)["PropId"] = {60099}; },
         {"PropDropTableTable.json: row 160: PropId[0]: 60099 has no row in PropTableTable.json"}},
        {"unknown start stage",
         [](MiniWorld& w) { w.Row("GameInitTable", 101)["MapStartId"] = 102; },
         {"GameInitTable.json: row 101: MapStartId: 102 has no row in MapTable.json"}},
        {"unknown shop entry",
         [](MiniWorld& w) {
             // 91001 does exist, but in DiamondShopTable. List 93002 has ItemType 1, so only rows
             // of GoldShopTable count.
             w.Row("ShopTable", 93002)["ExhibitId"] = {92001, 91001};
         },
         {"ShopTable.json: row 93002: ExhibitId[1]: 91001 has no row in GoldShopTable.json"}},
    });
}

TEST(DataCheckReferences, RewardsPayItemsThatExist) {
    // Adds a Hero item for which no hero exists, along with its art row. Text 13201 is already in
    // the base world. The item alone is accepted, as the case that passes heroItem directly shows;
    // it becomes an error only when a reward pays it.
    const auto heroItem = [](MiniWorld& w) {
        w.Add("RewardItemTable", {{"Id", 50007}, {"Type", 7}, {"Description", 13201}});
        w.Add("ArtResourceTableTable", {{"Id", 50007}, {"IconId", "hero"}});
    };
    // An id without an item row and an item that cannot be paid out are separate errors: 50044 is
    // simply unknown, while 50007 exists and fails on its hero.
    ExpectLines({
        {"unknown sign-in reward",
         [](MiniWorld& w) { w.Row("SignTable", 2)["RewardId"] = 50044; },
         {"SignTable.json: row 2: RewardId: 50044 has no row in RewardItemTable.json"}},
        {"unknown stage reward",
         [](MiniWorld& w) { w.Row("MapTable", 101)["CommonRewardId"] = {50009}; },
         {"MapTable.json: row 101: CommonRewardId[0]: 50009 has no row in RewardItemTable.json"}},
        {"unknown month reward",
         [](MiniWorld& w) { w.Row("MonthRewardTable", 97130)["ItemId"] = {50003}; },
         {"MonthRewardTable.json: row 97130: ItemId[0]: 50003 has no row in RewardItemTable.json"}},
        // A Hero item unlocks the hero with the item's own id.
        {"hero reward without a hero",
         [&](MiniWorld& w) {
             // The item has to be added, or the line would report 50007 as an unknown item instead
             // of a missing hero.
             heroItem(w);
             w.Row("SignTable", 7)["RewardId"] = 50007;
         },
         {"SignTable.json: row 7: RewardId: 50007 is a Hero reward, which unlocks the hero with its id, and "
          "50007 has "
          "no row in RoleTableTable.json"}},
        {"hero reward at the end of a battle",
         [](MiniWorld& w) {
             // Item 2001 has its hero and is fine as a sign-in reward; it is refused here because
             // battle rewards cannot pay heroes.
             w.Row("MapTable", 101)["FirstRewardId"] = {50001, 2001};
         },
         {"MapTable.json: row 101: FirstRewardId[1]: 2001 is a Hero reward, which pays nothing at the end of "
          "a "
          "battle"}},
        {"an unused hero item is fine", heroItem, {}},
        {"daily gift offers a hero that does not exist",
         [](MiniWorld& w) {
             // These ids are looked up as heroes, not as reward items: the base pool holds 2002,
             // which has no row in RewardItemTable and still passes.
             w.Row("DailyGiftTable", 96001)["ItemId"] = {2001, 2009};
         },
         {"DailyGiftTable.json: row 96001: ItemId[1]: 2009 has no row in RoleTableTable.json"}},
    });
}

TEST(DataCheckReferences, HeroesSkillsPathsAndSounds) {
    // Position and id differ for paths: the short path case edits Paths()[1], and the message
    // names it as row 2, its PathId. Dropping its first point leaves 49 of 50.
    ExpectLines({
        {"hero weapon missing",
         [](MiniWorld& w) { w.Row("RoleTableTable", 2002)["ExclusiveSkillId"] = 30002; },
         {"RoleTableTable.json: row 2002: ExclusiveSkillId: 30002 has no row in ActiveSkillTableTable.json"}},
        {"hero weapon without a class",
         [](MiniWorld& w) {
             // Show is false because an offered skill without a class has an error of its own,
             // tested in the next case. The texts are reused from skill 30001, so they need no new
             // rows.
             w.Add("ActiveSkillTableTable", {{"Id", 30014},
                                             {"SkillName", "Skill30014"},
                                             {"Show", false},
                                             {"Name", 12001},
                                             {"Description", 12002}});
             // Without this row the missing art would be reported too.
             w.Add("ArtResourceTableTable", {{"Id", 30014}, {"IconId", "x"}});
             // This is the link under test: the id has a row in ActiveSkillTableTable, but no
             // weapon class stands behind it.
             w.Row("RoleTableTable", 2002)["ExclusiveSkillId"] = 30014;
         },
         {"RoleTableTable.json: row 2002: ExclusiveSkillId: 30014 has no weapon class, so the hero starts "
          "without a "
          "weapon"}},
        {"offered skill without a class",
         [](MiniWorld& w) {
             // Here no hero refers to the skill; Show alone makes the missing class an error.
             w.Add("ActiveSkillTableTable",
                   {{"Id", 30015}, {"Show", true}, {"Name", 12001}, {"Description", 12002}});
             w.Add("ArtResourceTableTable", {{"Id", 30015}, {"IconId", "x"}});
         },
         {"ActiveSkillTableTable.json: row 30015: Show: true, but no weapon class exists for this id, so it "
          "can never "
          "be granted"}},
        {"wrong model class",
         [](MiniWorld& w) { w.Row("PassiveSkillTableTable", 40001)["SkillName"] = "Skill40010"; },
         {"PassiveSkillTableTable.json: row 40001: SkillName: \"Skill40010\" but the passive skill's model "
          "class is "
          "Skill40001"}},
        {"talent type out of range",
         [](MiniWorld& w) { w.Row("RoleTableTable", 2001)["TalentId"] = {20017}; },
         {"RoleTableTable.json: row 2001: TalentId[0]: 20017 is no talent type (20001–20016)"}},
        {"hero without a level row",
         [](MiniWorld& w) { w.Erase("RoleFragmentTable", 2002); },
         {"RoleTableTable.json: row 2002: Id: 2002 has no row in RoleFragmentTable.json"}},
        {"unknown path",
         [](MiniWorld& w) {
             // Two entries are kept because a single one would trigger the two-path rule tested in
             // the next case.
             w.Row("ActiveSkillTableTable", 30007)["PathId"] = {1, 3};
         },
         {"ActiveSkillTableTable.json: row 30007: PathId[1]: 3 has no path in BezierPathConfig.json"}},
        {"axe with one path",
         [](MiniWorld& w) { w.Row("ActiveSkillTableTable", 30007)["PathId"] = {1}; },
         {"ActiveSkillTableTable.json: row 30007: PathId: the axe flies along two paths (PathId[0] and "
          "PathId[1])"}},
        {"short path",
         [](MiniWorld& w) { w.Paths()[1]["PathPoint"].erase(0); },
         {"BezierPathConfig.json: row 2: PathPoint: 49 points; every path is sampled at 50 points"}},
        {"a tutorial offer missing",
         [](MiniWorld& w) { w.Erase("ActiveSkillTableTable", 30012); },
         {"ActiveSkillTableTable.json: row 30012: -: missing: the tutorial offers it"}},
        {"no sound",
         [](MiniWorld& w) { w.Row("MapTable", 100)["AudioId"] = 600003; },
         {"MapTable.json: row 100: AudioId: 600003 is no sound id (600001, 600002, 610xxx, 620xxx; 0 for "
          "none)"}},
    });
}

TEST(DataCheckArt, EverythingDrawnHasItsArt) {
    // Where the complaint appears depends on what is wrong. A missing art row is reported at the
    // row that names it, an empty field at the art row itself. Icon 89015 is named by no table, so
    // its absence is reported in ArtResourceTableTable. Stage 101 uses background 151.
    ExpectLines({
        {"monster without art",
         [](MiniWorld& w) { w.Erase("ArtResourceTableTable", 1041); },
         {"MonsterTableTable.json: row 1041: Id: 1041 has no art row in ArtResourceTableTable.json"}},
        {"stage background without art",
         [](MiniWorld& w) { w.Erase("ArtResourceTableTable", 151); },
         {"MapTable.json: row 101: MapResId: 151 has no art row in ArtResourceTableTable.json"}},
        {"hero without portrait",
         [](MiniWorld& w) { w.Row("ArtResourceTableTable", 2002)["AvatarId"] = ""; },
         {"ArtResourceTableTable.json: row 2002: AvatarId: empty, but a hero needs it"}},
        {"shop icon without art",
         [](MiniWorld& w) { w.Row("GoldShopTable", 92002)["ShopId"] = 89003; },
         {"GoldShopTable.json: row 92002: ShopId: 89003 has no art row in ArtResourceTableTable.json"}},
        {"weapon without view",
         [](MiniWorld& w) { w.Row("ArtResourceTableTable", 30007).erase("ResourceId"); },
         {"ArtResourceTableTable.json: row 30007: ResourceId: empty, but a weapon's view needs it"}},
        {"life bag missing",
         [](MiniWorld& w) { w.Erase("PropTableTable", 60008); },
         {"PropTableTable.json: row 60008: -: missing: level-ups offer this bag once every skill is at its "
          "maximum"}},
        {"coin icon missing",
         [](MiniWorld& w) { w.Erase("ArtResourceTableTable", 89015); },
         {"ArtResourceTableTable.json: row 89015: -: missing: the gift page shows this icon"}},
        {"an unlisted talent needs no icon",
         [](MiniWorld& w) { w.Row("TalentTableTable", 20001)["Order"] = 0; },
         {}},
    });
}

// An id must pass two checks: it has to lie in the range for its kind of text, and it needs a row
// with all languages filled. Text 12001 has a row but belongs to the skills, so a hero may not use
// it.
TEST(DataCheckTexts, EveryTextIdNamesAFullRowInItsRange) {
    // A missing text cell counts as text 0. For a skill or a guide step of type 2 that is an
    // error, while a weapon level may have 0. Text 13103 needs {0} because the talent's value is
    // put there, so losing it in one language is reported at the talent that uses the text.
    ExpectLines({
        {"text without a row",
         [](MiniWorld& w) { w.Row("PropTableTable", 60009)["Name"] = 11050; },
         {"PropTableTable.json: row 60009: Name: text 11050 has no row in LanguagesTable.json"}},
        {"text from another range",
         [](MiniWorld& w) { w.Row("RoleTableTable", 2001)["Name"] = 12001; },
         {"RoleTableTable.json: row 2001: Name: text 12001 is outside 13000–13999, the texts of heroes"}},
        {"no text at all",
         [](MiniWorld& w) { w.Row("ActiveSkillTableTable", 30001).erase("Description"); },
         {"ActiveSkillTableTable.json: row 30001: Description: text 0 is outside 12000–12999, the texts of "
          "skills"}},
        {"a language missing",
         [](MiniWorld& w) { w.Row("LanguagesTable", 12071)["TC"] = ""; },
         {"LanguagesTable.json: row 12071: TC: empty"}},
        {"a screen text missing",
         [](MiniWorld& w) { w.Erase("LanguagesTable", 10390); },
         {"LanguagesTable.json: row 10390: -: missing: a screen shows this text"}},
        {"a bubble step without text",
         [](MiniWorld& w) { w.Row("GuideTable", 2)["Description"] = 0; },
         {"GuideTable.json: row 2: Description: text 0 is outside 13000–13999, the texts of the tutorial"}},
        {"a level without its own text",
         [](MiniWorld& w) { w.Row("WhipTableTable", 2)["Description"] = 0; },
         {}},
        {"a bonus text without its value",
         [](MiniWorld& w) { w.Row("LanguagesTable", 13103)["EN"] = "Damage up"; },
         {"TalentTableTable.json: row 20001: TypeInfo: text 13103 in EN has no {0} for the value it shows"}},
        {"a language list of two",
         [](MiniWorld& w) { w.Erase("LanguagesSelectTable", 3); },
         {"LanguagesSelectTable.json: row -: -: 2 entries; the list offers the three languages"}},
        {"a Chinese key twice",
         [](MiniWorld& w) { w.Row("MultiLanguageStrTable", 13902)["CN"] = "开始"; },
         {"MultiLanguageStrTable.json: row 13902: CN: \"开始\" again; lookups find row 13901"}},
    });
}

}  // namespace
}  // namespace toolstest
