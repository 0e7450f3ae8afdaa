/*
 * Builds a complete set of game tables in memory that the data checker accepts, and lets a test
 * damage it and compare the checker's output. The constructor fills the tables while collecting
 * the text and art ids they name, then adds the text and art rows for those ids last. A test edits
 * the tables through the accessors, and Check hands the result to a DataFixture and returns the
 * reported lines. ExpectLines runs this round for a list of cases with a new world for each, so
 * damage from one case cannot reach the next.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "DataFixture.h"
#include "datacheck/Rules.h"

namespace toolstest {

// A small data set that passes every rule: two stages of ten groups, two heroes with their weapons,
// one passive skill and talent, luck rows where luck can go, the home-screen offers, and the art and
// texts all of them name. Tests break one thing and expect exactly the lines for it.
class MiniWorld {
  public:
    MiniWorld();

    // Throws std::out_of_range for a table that does not exist, so a misspelt name fails the test
    // instead of creating an empty table. Assigning an empty array keeps the table but leaves it
    // without rows.
    Json& Rows(const std::string& table) { return tables_.at(table); }
    // The reference points into the table's array, so don't hold it across an Add or Erase on the
    // same table, which can move the rows.
    Json& Row(const std::string& table, int id);
    // Creates the table with its first row, which is how the constructor builds them all. A
    // misspelt name therefore makes a new table without any error. Ids are not checked for
    // duplicates.
    void Add(const std::string& table, Json row) { tables_[table].push_back(std::move(row)); }
    // Does nothing if no row has the id, unlike Row, which throws. A wrong id then shows up only
    // because the expected lines are missing.
    void Erase(const std::string& table, int id);
    // Takes the table out entirely, so Check hands nothing to the fixture for it; an emptied table
    // is still handed over.
    void Drop(const std::string& table) { tables_.erase(table); }
    // Indexed by position, not by PathId: element 1 is the path with PathId 2.
    Json& Paths() { return paths_; }

    // Uses a new fixture for each call and leaves the world unchanged, so it can be called again
    // after further edits.
    std::vector<std::string> Check() {
        DataFixture f;
        for (auto& [name, rows] : tables_) {
            f.Table(name, rows);
        }
        // The paths are kept apart from tables_ because their file is an object with the list
        // under "Paths", not a plain array of rows.
        f.Write("BezierPathConfig.json", Json{{"Paths", paths_}}.dump());
        return f.Check();
    }

  private:
    // Keyed by table name without the ".json" that the checker's messages show; each value is an
    // array of row objects.
    std::map<std::string, Json> tables_;
    Json paths_ = Json::array();
};

// Searches from the front and returns the first match on the current Id, so after a test changes
// an Id the row is found only under the new one. A row without an Id counts as 0.
inline Json& MiniWorld::Row(const std::string& table, int id) {
    for (Json& row : tables_.at(table)) {
        if (row.value("Id", 0) == id) {
            return row;
        }
    }
    throw std::out_of_range(table + " has no row " + std::to_string(id));
}

// Removes the first match only and returns at once, because erasing shifts the later rows and
// makes the index stale.
inline void MiniWorld::Erase(const std::string& table, int id) {
    Json& rows = tables_.at(table);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].value("Id", 0) == id) {
            rows.erase(i);
            return;
        }
    }
}

// The order inside matters in one place: the art and text rows come from sets filled along the
// way, so a new row that names a picture or a text must be added before the loops at the end and
// should pass its ids through drawn or text.
inline MiniWorld::MiniWorld() {
    // A set, because several rows share a text (12001 is used by six skills) and each id must get
    // a single row in LanguagesTable.
    std::set<int> texts;
    // Records the id and returns it, so that it can be wrapped around a value right inside a row.
    const auto text = [&](int id) {
        texts.insert(id);
        return id;
    };
    std::set<int> art;
    // Same idea as text, for ids that need a row in ArtResourceTableTable.
    const auto drawn = [&](int id) {
        art.insert(id);
        return id;
    };

    // Stage 101 draws its background from 101 + 50 = 151, the id the art tests remove.
    for (int stage : {100, 101}) {
        Add("MapTable", {{"Id", stage},
                         {"Time", stage == 100 ? 150 : 300},
                         {"LevelCost", 5},
                         {"ResId", drawn(stage)},
                         {"MapResId", drawn(stage + 50)},
                         {"AudioId", 600002},
                         {"FirstRewardId", {50001, 50002}},
                         {"FirstRewadNum", {100, 10}},
                         {"CommonRewardId", {50001}},
                         {"CommonRewadNum", {50}},
                         {"FailureRewardId", {50001}},
                         {"FailureRewadNum", {0}}});
        for (int n = 1; n <= 10; ++n) {
            // Group ids join stage and number: stage 101, group 2 is 101002. The reference tests
            // address groups by these ids.
            Json group = {{"Id", stage * 1000 + n},
                          {"MonsterId", {1001}},
                          {"MonsterNum", {6}},
                          {"Interval", 0.4},
                          {"HPPercent", 0.1 * n},
                          {"DropId", {60001, 60006}},
                          {"DropProbabilityPercent", {0.8, 0.1}},
                          {"SpecialMonster", 0}};
            // Both lists are replaced together because they are read in pairs: six of monster 1001
            // and one of 1041.
            if (n == 10) {
                group["MonsterId"] = {1001, 1041};
                group["MonsterNum"] = {6, 1};
            }
            // One group names formation 501, so the formation reference has a valid link that a
            // test can break.
            if (stage == 101 && n == 2) {
                group["SpecialMonster"] = 501;
            }
            Add("MonsterRefreshTable", group);
        }
    }
    Add("MonsterTableTable", {{"Id", drawn(1001)},
                              {"Type", 1},
                              {"LifeValue", 10},
                              {"Damage", 2},
                              {"CD", 1.0},
                              {"Speed", 1.5},
                              {"Mass", 1.0}});
    Add("MonsterTableTable", {{"Id", drawn(1041)},
                              {"Type", 3},
                              {"LifeValue", 500},
                              {"Damage", 8},
                              {"CD", 1.0},
                              {"Speed", 1.0},
                              {"Mass", 5.0},
                              {"DropId", {60001}},
                              {"DropProbabilityPercent", {1.0}}});
    Add("SpecialMonsterTable",
        {{"Id", 501}, {"MonsterId", 1001}, {"ShapeType", 2}, {"Duration", 12}, {"MonsterCount", 10}});

    // The text ids come from the last two digits of the prop id: 60009 gets name 11009 and
    // description 11109.
    const auto prop = [&](int id, int type, int value) {
        Add("PropTableTable", {{"Id", drawn(id)},
                               {"Type", type},
                               {"Value", value},
                               {"Name", text(11000 + id % 100)},
                               {"Description", text(11100 + id % 100)}});
    };
    prop(60001, 1, 1);
    prop(60006, 2, 100);
    prop(60008, 3, 80);
    // The value 10 is the step by which luck grows: with everything gathered so far added each
    // time, 100 becomes 110, 130 and then 160.
    prop(60009, 4, 10);
    // Luck grows 100, 110, 130, 160 through decorations; the last row stops dropping luck.
    for (int luck : {100, 110, 130, 160}) {
        // If row 160 offered 60009 as well, luck could go on to 200, which has no row in either
        // luck table.
        const bool last = luck == 160;
        // Json{60001} in braces is an array with one element, not a bare number, so PropId is a
        // list in both branches. The probabilities match it in length and add up to 1.
        Add("PropDropTableTable", {{"Id", luck},
                                   {"LuckyValue", luck},
                                   {"PropId", last ? Json{60001} : Json{60001, 60009}},
                                   {"ProbabilityPercent", last ? Json{1.0} : Json{0.7, 0.3}}});
        // The chest table needs the same luck values as the decoration table, since a chest can be
        // opened at any luck that can be reached.
        Add("TreasureChestTableTable", {{"Id", luck},
                                        {"LuckyValue", luck},
                                        {"SkillNum", {1, 2, 3}},
                                        {"ProbabilityPercent", {0.5, 0.3, 0.2}},
                                        {"GoldReward", {100, 200, 300}}});
    }
    Add("MapItemTable", {{"Id", drawn(70001)}, {"Name", "crate"}, {"DropType", true}, {"LifeValue", 1}});
    Add("MapRefreshTable", {{"Id", drawn(71001)}, {"RefreshPercentPercent", 0.6}});
    Add("MapRefreshTable", {{"Id", drawn(71002)}, {"RefreshPercentPercent", 0.4}});

    Add("RewardItemTable",
        {{"Id", drawn(50001)}, {"Type", 1}, {"Name", "coins"}, {"Description", text(13201)}});
    Add("RewardItemTable",
        {{"Id", drawn(50002)}, {"Type", 5}, {"Name", "diamonds"}, {"Description", text(13202)}});
    // The id is not passed through drawn because the hero loop below records 2001. The item shares
    // its id with the hero it unlocks.
    Add("RewardItemTable", {{"Id", 2001}, {"Type", 7}, {"Name", "hero"}, {"Description", text(13001)}});
    // With n being 1 or 2, Lock is false for both heroes. A new profile fights with the second
    // one, so 2002 has to stay unlocked.
    for (int hero : {2001, 2002}) {
        const int n = hero - 2000;
        Add("RoleTableTable", {{"Id", drawn(hero)},
                               {"Name", text(13000 + n)},
                               {"Description", text(13010 + n)},
                               {"PassiveDescription", text(13020 + n)},
                               {"ShowOrder", n},
                               {"Lock", n > 2},
                               {"CostType", 4},
                               {"UnlockCost", 30},
                               {"LifeValue", 100},
                               {"Speed", 3.0},
                               {"PickupRange", 2.0},
                               {"ExclusiveSkillId", n == 1 ? 30001 : 30007},
                               {"TalentId", {20001}},
                               {"PassiveEffectPercent", {0.1}}});
        // FragmentCost starts with the currency, followed by one price per level: 4, then 10, 20
        // and 30 for levels 1 to 3. CoinCost has the same shape with 2 in front.
        Add("RoleFragmentTable", {{"Id", hero},
                                  {"Lv", {1, 2, 3}},
                                  {"FragmentCost", {4, 10, 20, 30}},
                                  {"CoinCost", {2, 100, 200, 300}},
                                  {"StartAttributePercent", {0.05}},
                                  {"AttributeType", {20001}},
                                  {"CardinalityPercent", 0.1},
                                  {"LvAttribute", {1.0, 2.0, 3.0}}});
    }
    Add("ActiveSkillTableTable", {{"Id", drawn(30001)},
                                  {"SkillName", "Skill30001"},
                                  {"Show", true},
                                  {"Name", text(12001)},
                                  {"Description", text(12002)},
                                  {"AudioId", 620011}});
    // Skill 30007 flies along two paths, so PathId needs two entries, and both must exist in the
    // path list below.
    Add("ActiveSkillTableTable", {{"Id", drawn(30007)},
                                  {"SkillName", "Skill30007"},
                                  {"Show", true},
                                  {"Name", text(12071)},
                                  {"Description", text(12072)},
                                  {"PathId", {1, 2}}});
    // Level 1 gets damage {1, 3} and level 2 gets {2, 4}, each as minimum and maximum. Description
    // 0 means the level has no text of its own, which is allowed here.
    for (const char* table : {"WhipTableTable", "AxTableTable"}) {
        for (int level : {1, 2}) {
            Add(table, {{"Id", level},
                        {"SkillLevel", level},
                        {"Damage", {level, level + 2}},
                        {"CD", 1.5},
                        {"Description", level == 1 ? 0 : text(12100 + level)}});
        }
    }
    for (int path : {1, 2}) {
        Json points = Json::array();
        // Exactly 50 points, the number at which paths are sampled; a path with 49 is reported.
        for (int i = 0; i < 50; ++i) {
            points.push_back({{"x", i * 0.1}, {"y", 0}, {"z", 0}});
        }
        paths_.push_back(
            {{"PathId", path}, {"PathPoint", points}, {"CtrlPoint", Json::array({points[0], points[49]})}});
    }
    // Skills the tutorial grants by id.
    for (int id : {30003, 30006, 30008, 30012, 30013}) {
        // These skills share the texts of 30001, which keeps the number of text rows small.
        Add("ActiveSkillTableTable", {{"Id", drawn(id)},
                                      {"SkillName", "Skill" + std::to_string(id)},
                                      {"Show", true},
                                      {"Name", text(12001)},
                                      {"Description", text(12002)}});
    }
    Add("PassiveSkillTableTable", {{"Id", drawn(40010)},
                                   {"SkillName", "Skill40010"},
                                   {"Name", text(12401)},
                                   {"Description", text(12402)},
                                   {"Level", {1}},
                                   {"GradeValuePercent", {0.1}}});
    // Level and GradeValuePercent need the same number of entries, one value per level.
    Add("PassiveSkillTableTable", {{"Id", drawn(40001)},
                                   {"SkillName", "Skill40001"},
                                   {"Name", text(12401)},
                                   {"Description", text(12402)},
                                   {"Level", {1, 2}},
                                   {"DataType", true},
                                   {"GradeValuePercent", {0.1, 0.1}}});
    Add("TalentTableTable", {{"Id", drawn(20001)},
                             {"Order", 1},
                             {"TalentName", text(13101)},
                             {"Description", text(13102)},
                             {"TypeInfo", text(13103)},
                             {"Level", {1, 2, 3}},
                             {"GradeValuePercent", {0.05, 0.1, 0.15}},
                             {"LevelConsumeGold", {100, 200, 300}}});
    // Order 0 keeps this talent off the list, so the row needs neither texts nor art.
    Add("TalentTableTable", {{"Id", 20016}, {"Order", 0}});
    long long sum = 0;
    for (int level = 1; level <= 100; ++level) {
        // Running total including the current level: 10, 30, 60 and so on up to 50500 at level
        // 100. Each row's sum must equal the one before plus its own LevelExperience.
        sum += level * 10;
        Add("RoleLevelTableTable",
            {{"Id", level}, {"Level", level}, {"LevelExperience", level * 10}, {"SumLevelExperience", sum}});
    }
    for (int step = 1; step <= 3; ++step) {
        // Step 1 has no text; steps 2 and 3 are of type 2 and need one, here 13302 and 13303.
        Add("GuideTable", {{"Id", step},
                           {"DecoratorType", step == 1 ? 0 : 2},
                           {"Description", step == 1 ? 0 : text(13300 + step)}});
    }

    // MapStartId must name a row of MapTable, and MaxBodyStrength must not be below any stage's
    // LevelCost, which is 5 here.
    Add("GameInitTable", {{"Id", 101},
                          {"MapStartId", 100},
                          {"Gold", 100},
                          {"MaxBodyStrength", 30},
                          {"PhysicalRecovery", 300}});
    Add("AutoBattleTable", {{"Id", 101},
                            {"RewardId", {50001, 50002}},
                            {"RewardNum", {100, 5}},
                            {"PerRoleRewardPercent", 0.5},
                            {"PerStarRewardPercent", 0.25}});
    for (int day = 1; day <= 7; ++day) {
        // Day 7 pays item 2001, a Hero reward, which is accepted because a hero with the same id
        // exists.
        Add("SignTable", {{"Id", day}, {"RewardId", day == 7 ? 2001 : 50001}, {"RewardNum", 100 * day}});
    }
    // ItemType decides where ExhibitId is looked up: 5 means DiamondShopTable, 1 means
    // GoldShopTable.
    Add("ShopTable", {{"Id", 93001}, {"ItemType", 5}, {"ExhibitId", {91001}}});
    Add("ShopTable", {{"Id", 93002}, {"ItemType", 1}, {"ExhibitId", {92001, 92002}}});
    Add("DiamondShopTable", {{"Id", 91001},
                             {"CostType", 6},
                             {"Cost", "0.99"},
                             {"ShopId", drawn(89001)},
                             {"RewardNum", 80},
                             {"FirstDouble", true}});
    Add("GoldShopTable",
        {{"Id", 92001}, {"CostType", 5}, {"CostNum", 10}, {"ShopId", drawn(89002)}, {"GoldNum", 100}});
    // Paid with an advert (CostType 1) instead of diamonds (5). Its icon 89002 was already
    // recorded by the row above.
    Add("GoldShopTable",
        {{"Id", 92002}, {"CostType", 1}, {"DailyLimit", 3}, {"ShopId", 89002}, {"GoldNum", 50}});
    // The slots are fixed: the hero first, then diamonds (50002), then coins (50001).
    Add("NewPlayerGiftTable",
        {{"Id", 94001}, {"ItemId", {2001, 50002, 50001}}, {"ItemNum", {1, 100, 1000}}, {"Cost", "1.99"}});
    Add("FirstRechargeGiftTable", {{"Id", 204}, {"Cost", "0.99"}});
    Add("FirstRechargeRewardTable", {{"Id", 95001}, {"RewardId", {50001}}, {"RewardNum", {500}}});
    // RandomCount may equal the pool size but not exceed it. Cost holds the price of one hero,
    // then of all of them.
    Add("DailyGiftTable", {{"Id", 96001}, {"ItemId", {2001, 2002}}, {"RandomCount", 2}, {"Cost", {10, 18}}});
    // Thirty rows, 97101 to 97130, one for each claim of the month card.
    for (int i = 1; i <= 30; ++i) {
        Add("MonthRewardTable", {{"Id", 97100 + i}, {"ItemId", {50002}}, {"ItemNum", {10}}});
    }
    Add("HuntingFundRewardTable",
        {{"Id", 98101}, {"ItemId", 50002}, {"ItemNum", 20}, {"ReceivingCondition", 100}});

    Add("LanguagesSelectTable", {{"Id", 1}, {"Type", "CN"}, {"Description", "简体中文"}});
    Add("LanguagesSelectTable", {{"Id", 2}, {"Type", "TC"}, {"Description", "繁體中文"}});
    Add("LanguagesSelectTable", {{"Id", 3}, {"Type", "EN"}, {"Description", "English"}});
    Add("MultiLanguageStrTable", {{"Id", 13901}, {"CN", "开始"}, {"EN", "Start"}, {"JP", "スタート"}});
    Add("MultiLanguageStrTable", {{"Id", 13902}, {"CN", "商店"}, {"EN", "Shop"}, {"JP", "ショップ"}});
    // No table row names these two ids, so they are recorded by hand; the gift page shows 89015
    // directly.
    drawn(89009);
    drawn(89015);
    for (int id : art) {
        // All three fields are filled for every id, whether it serves as an icon, a view or a
        // portrait, so a test can blank exactly one.
        Add("ArtResourceTableTable", {{"Id", id},
                                      {"IconId", "icon_" + std::to_string(id)},
                                      {"ResourceId", "res_" + std::to_string(id)},
                                      {"AvatarId", "face_" + std::to_string(id)}});
    }
    // Texts that screens show by id are named by no table row. Both calls must refer to the same
    // container, or the iterators would not form a valid range.
    texts.insert(datacheck::rules::ScreenTextIds().begin(), datacheck::rules::ScreenTextIds().end());
    for (int id : texts) {
        const std::string s = std::to_string(id);
        // Every text has room for a value, so texts that show one pass too.
        Add("LanguagesTable",
            {{"Id", id}, {"CN", "文" + s + "{0}"}, {"TC", "文" + s + "{0}"}, {"EN", "text " + s + " {0}"}});
    }
}

// One way to break the small world and exactly the lines the checker must print for it.
struct BrokenWorld {
    // Shown in the failure message through SCOPED_TRACE, so it should tell the cases of one test
    // apart.
    const char* what;
    // May touch several cells or rows when one change alone would trigger other rules too.
    std::function<void(MiniWorld&)> breakIt;
    // In the order the checker reports them; an empty list states that the change must be
    // accepted.
    std::vector<std::string> expected;
};

// ElementsAreArray compares number, text and order. A mismatch does not stop the loop, so the
// remaining cases still run, but an exception from breakIt, such as Row's for a missing id, ends
// the whole test.
inline void ExpectLines(const std::vector<BrokenWorld>& cases) {
    for (const BrokenWorld& c : cases) {
        SCOPED_TRACE(c.what);
        MiniWorld world;
        c.breakIt(world);
        EXPECT_THAT(world.Check(), ::testing::ElementsAreArray(c.expected));
    }
}

}  // namespace toolstest
