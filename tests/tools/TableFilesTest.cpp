/*
 * Checks how the data checker judges table files as a whole: the config that lists them, their
 * JSON structure, column types, row ids and the command line around it all. Each test writes a few
 * files through a DataFixture, runs Check and matches the lines it returns. ElementsAre pins the
 * full report and its order, while Contains looks for one line and tolerates others, which suits
 * rows that fill in just the columns a case needs. In a report line, the row number is the row's
 * id, with a dash where no row is concerned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "DataFixture.h"

namespace toolstest {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// One config breaks several rules, and the report must come in a fixed order: entries of the list
// by index, then files the list leaves out, then listed tables without a file. Indexes count from
// 0, so the second ShopItemTable is tables[1]; the first one is accepted. MapTable is a known row
// class, so it is reported only for its missing file.
TEST(DataCheckFiles, ConfigAndFilesMustMatch) {
    DataFixture f;
    f.OwnConfig();
    f.Table("ShopItemTable", Json::array());
    f.Table("AudioTable", Json::array());
    f.Write("Jsons/Notes.json", "{}");
    f.Write("Jsons/TableConfig.json",
            R"({"tables": ["ShopItemTable", "ShopItemTable", "MapTable", "MonsterTable", 7]})");
    EXPECT_THAT(
        f.Check(),
        ElementsAre("TableConfig.json: row -: tables[1]: ShopItemTable is listed twice",
                    "TableConfig.json: row -: tables[3]: \"MonsterTable\" names no row class (the game "
                    "stops loading here)",
                    "TableConfig.json: row -: tables[4]: expected a row class name",
                    "AudioTable.json: row -: -: not listed in TableConfig.json (the game never loads it)",
                    "Notes.json: row -: -: names no row class (the game never reads it)",
                    "TableConfig.json: row -: tables[2]: MapTable.json does not exist (the game stops "
                    "loading there)"));
}

// OwnConfig leaves writing the config to the test. Nothing is written here, so the checker finds
// none and must stop at that single line.
TEST(DataCheckFiles, MissingConfigIsReported) {
    DataFixture f;
    f.OwnConfig();
    EXPECT_THAT(f.Check(),
                ElementsAre("TableConfig.json: row -: tables: file missing (the game loads no table)"));
}

// Everything that keeps the game's loader from reading a table file, one file each.
TEST(DataCheckFiles, UnreadableTableFiles) {
    // The text is the raw content of the file, because these faults lie in the structure around
    // the rows and cannot be expressed as a list of rows.
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"([1, 2])",
         "SignTable.json: row -: -: expected an object with the key \"SignArray\" (the game cannot "
         "read it)"},
        {R"({"Rows": []})",
         "SignTable.json: row -: Rows: unknown key, ignored by the game (the rows belong under "
         "\"SignArray\")"},
        {R"({"SignArray": {"Id": 1}})",
         "SignTable.json: row -: SignArray: expected an array of rows (the game "
         "cannot read it)"},
        {R"({"SignArray": [{"Id": 1}, 5]})",
         "SignTable.json: row -: SignArray[1]: expected a row object (the "
         "game cannot read the table)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataFixture f;
        // The table is first set up in the regular way, then its content is replaced by the raw
        // text, so the complaint is about the content and not about an unknown table.
        f.Table("SignTable", Json::array());
        f.Write("Jsons/SignTable.json", c.text);
        EXPECT_THAT(f.Check(), Contains(c.expected));
    }
    // The trailing comma makes the text invalid JSON. The parser's own wording is left open; only
    // the start of the line and the position are fixed. ElementsAre also demands that nothing else
    // is reported about a file that could not be parsed.
    DataFixture broken;
    broken.Table("SignTable", Json::array());
    broken.Write("Jsons/SignTable.json", R"({"SignArray": [ {"Id": 1,} ]})");
    EXPECT_THAT(broken.Check(), ElementsAre(AllOf(HasSubstr("SignTable.json: row -: -: not valid JSON ("),
                                                  HasSubstr("line 1"))));
}

TEST(DataCheckFiles, ColumnTypesFollowTheRowClass) {
    // The value is a Json so that one list of cases can hold strings, fractions, null, arrays and
    // numbers beyond 32 bits.
    struct Case {
        Json value;
        const char* column;
        const char* expected;
    };
    // The messages separate what the game cannot read from what it reads differently: 1.5 is cut
    // to 1, whereas a string or null stops the table. In an array the faulty element is named by
    // its index from 0, so "x" behind 50001 is element 1.
    const Case cases[] = {
        {"300", "Time",
         "MapTable.json: row 101: Time: expected a whole number, got a string (the game cannot read "
         "the table)"},
        {1.5, "Time",
         "MapTable.json: row 101: Time: expected a whole number, got 1.5 (the game cuts it to 1)"},
        {nullptr, "LevelCost",
         "MapTable.json: row 101: LevelCost: expected a whole number, got null (the game "
         "cannot read the table)"},
        {Json::array({50001, "x"}), "FirstRewardId",
         "MapTable.json: row 101: FirstRewardId: element 1: expected a whole number, got a string (the game "
         "cannot "
         "read the table)"},
        {5000000000LL, "Time",
         "MapTable.json: row 101: Time: expected a whole number, got 5000000000 (beyond 32 "
         "bits)"},
        {3, "FirstRewardNum", "MapTable.json: row 101: FirstRewardNum: unknown column, ignored by the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DataFixture f;
        // Starts from a valid row and sets one column: Time is overwritten, LevelCost or an
        // unknown column is added. So the fault under test is the only one put in.
        Json row = {{"Id", 101}, {"Time", 300}};
        row[c.column] = c.value;
        f.Table("MapTable", Json::array({row}));
        EXPECT_THAT(f.Check(), Contains(c.expected));
    }
    // Numbers written as 101.0 and 300.0 have no fraction and count as whole, and an empty array
    // is a valid list. Each type complaint contains the word "expected", so its absence shows that
    // none was raised.
    DataFixture whole;
    whole.Table("MapTable",
                Json::array({{{"Id", 101.0}, {"Time", 300.0}, {"FirstRewardId", Json::array()}}}));
    EXPECT_THAT(whole.Check(), Not(Contains(HasSubstr("expected"))));
}

TEST(DataCheckFiles, RowsWithoutIdOrWithARepeatedId) {
    DataFixture f;
    // The second row has no id and is reported under the id 0 it ends up with. The third repeats
    // id 1 and is reported under that id, with its position in the file, counted from 1, to tell
    // it from the first.
    f.Table("SignTable",
            Json::array({{{"Id", 1}, {"RewardNum", 1}}, {{"RewardNum", 1}}, {{"Id", 1}, {"RewardNum", 2}}}));
    EXPECT_THAT(f.Check(),
                AllOf(Contains("SignTable.json: row 0: Id: missing (row 2 of the file gets id 0)"),
                      Contains("SignTable.json: row 1: Id: repeated at row 3 of the file; lookups find "
                               "row 1")));
}

TEST(DataCheckFiles, IdsStayInTheirRanges) {
    // Each row carries its own table, since the allowed range depends on the table and for some
    // tables on the row's Type as well.
    struct Case {
        const char* table;
        Json row;
        const char* expected;  // nullptr: the id is fine
    };
    // Several ids sit just outside a range or in a gap: 110 after 100–109, 1020 between 1001–1019
    // and 1021–1029. Id 2003 is refused for a reward item of Type 1 but accepted for Type 7, where
    // it is a hero's id.
    const Case cases[] = {
        {"MapTable",
         {{"Id", 110}, {"Time", 300}},
         "MapTable.json: row 110: Id: outside the ids of stages (100–109)"},
        {"PropTableTable",
         {{"Id", 61001}, {"Type", 1}, {"Value", 1}},
         "PropTableTable.json: row 61001: Id: outside the ids of drops (60001–60099)"},
        {"WhipTableTable",
         {{"Id", 6}, {"SkillLevel", 6}, {"CD", 1.0}},
         "WhipTableTable.json: row 6: Id: outside the ids of weapon levels (1–5)"},
        {"LanguagesTable",
         {{"Id", 9999}, {"CN", "a"}, {"TC", "a"}, {"EN", "a"}},
         "LanguagesTable.json: row 9999: Id: outside the ids of texts (10000–13999)"},
        {"ArtResourceTableTable",
         {{"Id", 5000}},
         "ArtResourceTableTable.json: row 5000: Id: outside the ids of things with art (100–109, 150–159, "
         "1001–1099, 2001–2010, 20001–20016, 30001–30018, 40001–40014, 50001–50099, 60001–60099, "
         "70001–70099, "
         "71001–71099, 89001–89099)"},
        {"AudioTable",
         {{"Id", 630001}},
         "AudioTable.json: row 630001: Id: no sound id (600001, 600002, 610xxx, 620xxx)"},
        {"MonsterTableTable",
         {{"Id", 1020}, {"Type", 1}, {"LifeValue", 1}, {"CD", 1}},
         "MonsterTableTable.json: row 1020: Id: outside the ids of monsters (1001–1019, 1021–1029, "
         "1041–1049, 1099)"},
        {"MonsterTableTable",
         {{"Id", 1005}, {"Type", 3}, {"LifeValue", 1}, {"CD", 1}},
         "MonsterTableTable.json: row 1005: Type: 3 (Boss) but the id is in the range of Normal monsters "
         "(1001–1019)"},
        {"RewardItemTable",
         {{"Id", 2003}, {"Type", 1}},
         "RewardItemTable.json: row 2003: Id: outside the ids of reward items (50001–50099; a Hero item uses "
         "its "
         "hero's id)"},
        {"RewardItemTable", {{"Id", 2003}, {"Type", 7}}, nullptr},
        {"AudioTable", {{"Id", 610004}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.dump());
        DataFixture f;
        f.Table(c.table, Json::array({c.row}));
        const auto lines = f.Check();
        if (c.expected) {
            EXPECT_THAT(lines, Contains(c.expected));
        } else {
            // Only lines about the Id column count here; complaints about columns the short row
            // leaves out are allowed.
            EXPECT_THAT(lines, Not(Contains(HasSubstr(": Id: "))));
        }
    }
}

// Passing true asks for the completeness checks, which would otherwise flood the small data sets
// of the other tests with missing tables.
TEST(DataCheckFiles, FullDataNeedsEveryTableTheGameReads) {
    DataFixture f;
    f.Table("AudioTable", Json::array());
    const auto lines = f.Check(true);
    EXPECT_THAT(
        lines, Contains("TableConfig.json: row -: tables: MonsterTableTable is missing (the game reads it)"));
    EXPECT_THAT(lines,
                Contains("BezierPathConfig.json: row -: Paths: no readable path list (the axe has no flight "
                         "paths)"));
    // Tables nobody reads may be left out.
    EXPECT_THAT(lines, Not(Contains(HasSubstr("TestLTable"))));
}

TEST(DataCheckCommandLine, ExitCodeAndOutput) {
    DataFixture bad;
    bad.Table("SignTable", Json::array({{{"Id", 9}, {"RewardNum", 1}}}));
    bad.Check();
    // Held in a local because the argument array keeps a pointer into it; the string has to
    // outlive the call.
    const std::string dir = bad.Dir().string();
    std::ostringstream out, err;
    const char* args[] = {"data_check", dir.c_str()};
    // The exit code tells the outcomes apart: 1 for problems found, 2 when only the usage text is
    // shown. Problems go to the first stream, the usage text to the second.
    EXPECT_EQ(datacheck::RunCommandLine(2, args, out, err), 1);
    // The whole data set is checked from the command line, so missing tables are among the problems.
    EXPECT_THAT(out.str(), HasSubstr("SignTable.json: row 9: Id: outside the ids of sign-in days (1–7)\n"));
    EXPECT_THAT(out.str(), HasSubstr("problems in " + dir + "\n"));

    std::ostringstream usage;
    const char* help[] = {"data_check", "--help"};
    EXPECT_EQ(datacheck::RunCommandLine(2, help, out, usage), 2);
    EXPECT_THAT(usage.str(), HasSubstr("usage: data_check"));
}

}  // namespace
}  // namespace toolstest
