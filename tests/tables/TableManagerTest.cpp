/*
 * Drives the table manager from files on disk to typed rows and pins what it logs when something
 * is wrong. The tests write a config and table files, run Init, then compare the error lines with
 * the tables that ended up loaded. Two grades of trouble are kept apart: a table that cannot be
 * read at all stops the loading, while a cell of the wrong type is reported and costs only its own
 * value. Init works once per manager, so tests with several cases build a new manager for each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "tables/TableReader.h"
#include "tables/rows/LanguageRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/ShopRows.h"
#include "tables/rows/StageRows.h"
#include "tables/rows/WeaponLevelRows.h"

namespace {

using tablestest::TablesFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two rows, so a size of 2 in the tests below means that this text was loaded in full.
constexpr const char* kSigns = R"({"SignArray": [
    {"Id": 1, "RewardId": 50001, "RewardNum": 100},
    {"Id": 2, "RewardId": 50002, "RewardNum": 5}]})";
// Holds id 101 so that a failed lookup of 101 shows the table was not loaded, rather than that the
// row does not exist.
constexpr const char* kMaps = R"({"MapArray": [{"Id": 100, "LevelCost": 0}, {"Id": 101, "LevelCost": 5}]})";
constexpr const char* kShops =
    R"({"ShopArray": [{"Id": 93001, "ItemType": 5, "ExhibitId": [91001, 91002]}]})";

class TableManagerTest : public TablesFixture {};

TEST_F(TableManagerTest, LoadsTheListedTablesAndFindsRowsByTypeAndId) {
    WriteConfig({"MonsterTableTable", "WhipTableTable", "LanguagesTable", "AudioTable"});
    // Four rows with a purpose: 1001 appears twice to show which one a lookup returns, 1041 leaves
    // columns out, and the last has no id.
    Write("MonsterTableTable", R"({"MonsterTableArray": [
        {"Id": 1001, "LifeValue": 12, "Damage": 3, "CD": 1.5, "Speed": 0.75, "Type": 1,
         "SuperArmorType": true, "DropId": [60001, 60002], "DropProbabilityPercent": [0.5, 0.25], "Mass": 2},
        {"Id": 1041, "LifeValue": 900, "Type": 3},
        {"Id": 1001, "LifeValue": 99},
        {"LifeValue": 1}]})");
    Write("WhipTableTable",
          R"({"WhipTableArray": [{"Id": 1, "SkillLevel": 1, "Damage": [4, 6], "Description": 12001}]})");
    Write("LanguagesTable",
          R"({"LanguagesArray": [{"Id": 10001, "CN": "开始", "TC": "開始", "EN": "Start"}]})");
    // "Extra" matches no column and must pass without an error line.
    Write("AudioTable", R"({"AudioArray": [{"Id": 600001, "Description": "home music", "Extra": 1}]})");

    tables.Init();

    EXPECT_THAT(Errors(), ElementsAre());
    EXPECT_TRUE(tables.Initialised());
    ASSERT_NE(tables.GetConfig(), nullptr);
    EXPECT_EQ(tables.GetConfig()->tables.size(), 4u);

    // The list keeps file order and holds both rows with id 1001; only the lookup by id settles on
    // one of them.
    std::vector<const Game::MonsterTableTable*> monsters = tables.GetTables<Game::MonsterTableTable>();
    ASSERT_EQ(monsters.size(), 4u);
    EXPECT_EQ(monsters[1]->Id, 1041);
    EXPECT_EQ(monsters[2]->LifeValue, 99);
    EXPECT_EQ(monsters[3]->Id, 0);  // no "Id" key

    const Game::MonsterTableTable* rat = tables.GetTableById<Game::MonsterTableTable>(1001);
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat, monsters[0]);  // the first of the two rows with id 1001
    EXPECT_EQ(rat->LifeValue, 12);
    EXPECT_EQ(rat->Damage, 3);
    EXPECT_FLOAT_EQ(rat->CD, 1.5f);
    EXPECT_FLOAT_EQ(rat->Speed, 0.75f);
    EXPECT_TRUE(rat->SuperArmorType);
    EXPECT_EQ(rat->DropId, (std::vector<int>{60001, 60002}));
    EXPECT_EQ(rat->DropProbabilityPercent, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(rat->Mass, 2.f);

    const Game::MonsterTableTable* boss = tables.GetTableById<Game::MonsterTableTable>(1041);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->CD, 0.f);  // columns the row leaves out keep their defaults
    EXPECT_FALSE(boss->SuperArmorType);
    EXPECT_TRUE(boss->DropId.empty());
    // A row without an id keeps the default 0 and can be found under it, so 0 is no sign of a
    // missing row; a null pointer is.
    EXPECT_EQ(tables.GetTableById<Game::MonsterTableTable>(0), monsters[3]);
    EXPECT_EQ(tables.GetTableById<Game::MonsterTableTable>(1002), nullptr);

    EXPECT_EQ(tables.GetTableById<Game::WhipTableTable>(1)->Damage, (std::vector<int>{4, 6}));
    EXPECT_EQ(tables.GetTableById<Game::LanguagesTable>(10001)->TC, "開始");
    EXPECT_EQ(tables.GetTableById<Game::AudioTable>(600001)->Description, "home music");

    // Not listed: no rows, and no complaint.
    EXPECT_FALSE(tables.IsLoaded<Game::SignTable>());
    EXPECT_TRUE(tables.GetTables<Game::SignTable>().empty());
    EXPECT_EQ(tables.GetTableById<Game::SignTable>(1), nullptr);
    EXPECT_THAT(Errors(), ElementsAre());

    // The type name is that of the container, the row name plus "s", and not the name that the
    // config lists.
    EXPECT_EQ(Game::TableManager::GetType<Game::MonsterTableTable>(), "MonsterTableTables");
    EXPECT_EQ(Game::TableManager::GetType<Game::AudioTable>(), "AudioTables");
}

// The first list is changed to hold row 1 twice. If the manager handed out its own list, the
// second call would show that instead of rows 1 and 2.
TEST_F(TableManagerTest, GetTablesHandsOutANewListEachTime) {
    WriteConfig({"SignTable"});
    Write("SignTable", kSigns);
    tables.Init();
    std::vector<const Game::SignTable*> first = tables.GetTables<Game::SignTable>();
    first.pop_back();
    first.push_back(first.front());
    std::vector<const Game::SignTable*> second = tables.GetTables<Game::SignTable>();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1]->Id, 2);
    EXPECT_EQ(second[0], first[0]);  // the rows themselves are shared
}

// Between the calls the table shrinks to one row and the config disappears. A second load would
// therefore log an error or return 1 row, while the expected 2 rows are those of the first load.
TEST_F(TableManagerTest, InitRunsOncePerWorld) {
    WriteConfig({"SignTable"});
    Write("SignTable", kSigns);
    tables.Init();
    Write("SignTable", R"({"SignArray": [{"Id": 7}]})");
    Remove("TableConfig");
    tables.Init();
    EXPECT_THAT(Errors(), ElementsAre());  // the second call did not even look for the files
    EXPECT_EQ(tables.GetTables<Game::SignTable>().size(), 2u);
}

// Dispose clears the config, the rows and the initialised flag together, so a lookup afterwards
// gives null as it does for a table that was not loaded.
TEST_F(TableManagerTest, DisposeForgetsEveryTable) {
    WriteConfig({"SignTable"});
    Write("SignTable", kSigns);
    tables.Init();
    tables.Dispose();
    EXPECT_FALSE(tables.Initialised());
    EXPECT_EQ(tables.GetConfig(), nullptr);
    EXPECT_EQ(tables.GetTableById<Game::SignTable>(1), nullptr);
}

// One way for loading to stop. Each config starts with SignTable, which must survive, and ends
// with ShopTable, which must not be reached.
struct StopCase {
    const char* name;
    const char* map;  // MapTable's file text; null for no file
    std::vector<std::string> config;
    std::vector<std::string> errors;  // exact lines; a line ending in '*' matches by its beginning
};

// The table before the failing one stays, the failing one and every later one are not loaded.
TEST_F(TableManagerTest, TheFirstFailingTableStopsTheLoading) {
    const StopCase cases[] = {
        {"unknown name",
         kMaps,
         {"SignTable", "NoSuchTable", "MapTable", "ShopTable"},
         {"NoSuchTable 类型转换异常，找不到对应的类！-->NoSuchTable"}},
        {"container name",
         kMaps,
         {"SignTable", "MapTables", "ShopTable"},
         {"MapTables 类型转换异常，找不到对应的类！-->MapTables"}},
        {"missing file",
         nullptr,
         {"SignTable", "MapTable", "ShopTable"},
         {"Jsons/MapTable load fail!", "MapTable 初始化失败！"}},
        {"not JSON",
         "{\"MapArray\": [\n  {\"Id\": 100,, }\n]}",
         {"SignTable", "MapTable", "ShopTable"},
         {"MapTables 反序列化失败！", "Jsons/MapTable.json: parse error at line 2, column 14*"}},
        {"empty file",
         "",
         {"SignTable", "MapTable", "ShopTable"},
         {"MapTables 反序列化失败！", "Jsons/MapTable.json: parse error at line 1, column 1*"}},
        {"not an object",
         "[{\"Id\": 100}]",
         {"SignTable", "MapTable", "ShopTable"},
         {"MapTables 反序列化失败！", "Jsons/MapTable.json: the top level is not a JSON object"}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager per case, because one that has run Init would ignore the next case's
        // files. It is injected from the fixture's context and so shares its loaders.
        Game::TableManager manager;
        Injection::Injector injector(context);
        manager.InjectFields(injector);
        // Takes away the file of the case before; otherwise the "missing file" case, whose map is
        // null, would find an old one.
        Remove("MapTable");
        if (c.map)
            Write("MapTable", c.map);
        Write("SignTable", kSigns);
        Write("ShopTable", kShops);
        // Built by hand because WriteConfig takes an initializer_list, which cannot be made from
        // the case's vector.
        std::string config = "{\"tables\": [";
        for (size_t i = 0; i < c.config.size(); ++i)
            config += (i ? ", \"" : "\"") + c.config[i] + "\"";
        Write("TableConfig", config + "]}");
        // All cases log to the same place, so older lines must go before this case's are counted.
        h.log.Clear();

        manager.Init();

        std::vector<std::string> errors = Errors();
        // Must be an ASSERT: the loop below indexes both lists by the same i.
        ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
        for (size_t i = 0; i < errors.size(); ++i) {
            // The star leaves the end of a parse error open, where the wording comes from the
            // parser; the position before it is still checked.
            std::string want = c.errors[i];
            if (!want.empty() && want.back() == '*')
                EXPECT_THAT(errors[i], ::testing::StartsWith(want.substr(0, want.size() - 1)));
            else
                EXPECT_EQ(errors[i], want);
        }
        EXPECT_EQ(manager.GetTables<Game::SignTable>().size(), 2u);
        EXPECT_EQ(manager.GetTableById<Game::MapTable>(101), nullptr);
        EXPECT_FALSE(manager.IsLoaded<Game::MapTable>());
        EXPECT_FALSE(manager.IsLoaded<Game::ShopTable>());
        // The config was read before any table failed, and it stays available after the stop.
        EXPECT_NE(manager.GetConfig(), nullptr);
        manager.Dispose();
    }
}

// SignTable's file is there, but without the config nothing asks for it. The single error is the
// loader's; no "Config" failure line follows, unlike for a config that exists and is broken.
TEST_F(TableManagerTest, WithoutAConfigNothingLoads) {
    Write("SignTable", kSigns);
    tables.Init();
    EXPECT_THAT(Errors(), ElementsAre("Jsons/TableConfig load fail!"));
    EXPECT_EQ(tables.GetConfig(), nullptr);
    EXPECT_FALSE(tables.IsLoaded<Game::SignTable>());
}

TEST_F(TableManagerTest, AnEmptyConfigLoadsNothingSilently) {
    Write("TableConfig", "");
    tables.Init();
    EXPECT_THAT(Errors(), ElementsAre());
    EXPECT_EQ(tables.GetConfig(), nullptr);
}

// Unlike a bad cell in a table, a wrong type in the config rejects the whole of it. In the first
// text the name ends at column 23 and the comma is 24, so the bracket at 25 is where parsing
// fails.
TEST_F(TableManagerTest, ABrokenConfigIsReportedAndLoadsNothing) {
    const std::pair<const char*, const char*> broken[] = {
        {"{\"tables\": [\"SignTable\",]}", "Jsons/TableConfig.json: parse error at line 1, column 25: "},
        {"{\"tables\": \"SignTable\"}", "Jsons/TableConfig.json: \"tables\": expected text array"},
        {"[\"SignTable\"]", "Jsons/TableConfig.json: the top level is not a JSON object"},
    };
    for (const auto& [text, detail] : broken) {
        SCOPED_TRACE(text);
        Game::TableManager manager;
        Injection::Injector injector(context);
        manager.InjectFields(injector);
        Write("TableConfig", text);
        Write("SignTable", kSigns);
        h.log.Clear();
        manager.Init();
        std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
        EXPECT_EQ(errors[0], "Config 初始化失败！");
        EXPECT_THAT(errors[1], ::testing::StartsWith(detail));
        EXPECT_EQ(manager.GetConfig(), nullptr);
        EXPECT_FALSE(manager.IsLoaded<Game::SignTable>());
        manager.Dispose();
    }
}

TEST_F(TableManagerTest, WrongTypedCellsKeepDefaultsAndTheTableStillLoads) {
    WriteConfig({"SignTable", "MapTable"});
    Write(
        "SignTable",
        R"({"SignArray": [{"Id": 1, "RewardId": "50001", "RewardNum": 100}, {"Id": 2, "RewardNum": 2.5}]})");
    Write("MapTable", kMaps);
    tables.Init();
    // Rows are counted from 1 in these lines, and the id is given beside the number. The text
    // "50001" is not converted to a number, nor is 2.5 cut to 2.
    EXPECT_THAT(Errors(), ElementsAre("SignTable: row 1 (Id 1) column RewardId: expected int, got \"50001\"; "
                                      "the default is kept",
                                      "SignTable: row 2 (Id 2) column RewardNum: expected int, got 2.5; "
                                      "the default is kept"));
    const Game::SignTable* day = tables.GetTableById<Game::SignTable>(1);
    ASSERT_NE(day, nullptr);
    // Only the refused cell falls back to its default; its neighbour in the same row is still
    // filled.
    EXPECT_EQ(day->RewardId, 0);
    EXPECT_EQ(day->RewardNum, 100);
    EXPECT_TRUE(tables.IsLoaded<Game::MapTable>());  // the loading went on
}

// Each of the 25 rows has one bad cell. The log gets kMaxKept lines and one summary for the rest;
// with 5 left over, 20 were kept. The rows themselves all load.
TEST_F(TableManagerTest, ManyBrokenCellsAreSummarised) {
    WriteConfig({"SignTable"});
    std::string rows;
    for (int i = 1; i <= 25; ++i)
        rows += (i > 1 ? "," : "") + std::string("{\"Id\": ") + std::to_string(i) + ", \"RewardNum\": true}";
    Write("SignTable", "{\"SignArray\": [" + rows + "]}");
    tables.Init();
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), Game::TableProblems::kMaxKept + 1);
    EXPECT_EQ(errors.back(), "Jsons/SignTable.json: 5 more cells kept their defaults");
    EXPECT_EQ(tables.GetTables<Game::SignTable>().size(), 25u);
}

// The config and the table are both in place, so the missing InjectFields call is the only thing
// that can stop this manager. It must report that once and not crash on the absent loader.
TEST_F(TableManagerTest, AManagerWithoutItsLoaderLoadsNothing) {
    WriteConfig({"SignTable"});
    Write("SignTable", kSigns);
    Game::TableManager orphan;
    orphan.Init();
    EXPECT_THAT(Errors(), ElementsAre("TableManager: no LoaderAssetMgr, no table is loaded"));
    EXPECT_FALSE(orphan.IsLoaded<Game::SignTable>());
}

}  // namespace
