/*
 * Tests the step from JSON text to table rows without files or a manager. A probe row type with
 * one column of each kind goes through three levels: single cells, whole table documents, and the
 * config's list of names. Text that is no table at all gives an error and no table, whereas bad
 * cells and rows give problem lines beside a table that can still be used. The last test pins how
 * container names and array keys are formed from the row name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tables/TableColumns.h"
#include "tables/TableReader.h"
#include "tables/rows/StageRows.h"

namespace {

using nlohmann::json;

// One column of every kind, seeded with values that are not the kinds' zero defaults: a cell that is
// refused must leave exactly these.
struct ProbeTable : Game::BaseTable {
    int I = 7;
    float F = 7.5f;
    bool B = true;
    std::string S = "seed";
    std::vector<int> AI{7};
    std::vector<float> AF{7.5f};
    std::vector<std::string> AS{"seed"};
    // The macro's list is what makes the fields columns. A new field must be added here too, or
    // the reader and ColumnValue will not see it.
    TABLE_ROW(ProbeTable, I, F, B, S, AI, AF, AS)
};

// Fields have different types, so the visitor is a generic lambda and the result is JSON, which
// lets one table of cases cover every kind. A name that matches no column gives null, which equals
// none of the expected values.
json ColumnValue(const ProbeTable& row, const std::string& column) {
    json out;
    row.VisitColumns([&](const char* name, const auto& field) {
        if (name == column)
            out = field;
    });
    return out;
}

// For a refused cell, expected is the seed of ProbeTable, not zero or an empty value. Array cells
// are all or nothing: [1, "2"] leaves [7] and does not keep the 1.
struct CellCase {
    const char* column;
    const char* cell;      // JSON text of the cell
    const char* expected;  // JSON text of the column afterwards
    const char* why;       // fragment of the problem line; null when the cell is taken
};

// clang-format off
const CellCase kCells[] = {
    {"I", "5", "5", nullptr},
    {"I", "-2147483648", "-2147483648", nullptr},
    {"I", "2147483647", "2147483647", nullptr},
    {"I", "5.0", "5", nullptr},
    {"I", "5.5", "7", "expected int, got 5.5"},
    {"I", "2147483648", "7", "expected int, got 2147483648"},
    {"I", "-2147483649", "7", "expected int"},
    {"I", "1e300", "7", "expected int"},
    {"I", "\"5\"", "7", "expected int, got \"5\""},
    {"I", "true", "7", "expected int, got true"},
    {"I", "null", "7", "expected int, got null"},
    {"I", "[5]", "7", "expected int, got array"},
    {"F", "1.25", "1.25", nullptr},
    {"F", "3", "3.0", nullptr},
    {"F", "-0.5", "-0.5", nullptr},
    {"F", "1e39", "7.5", "expected float"},
    {"F", "\"fast\"", "7.5", "expected float, got \"fast\""},
    {"F", "{}", "7.5", "expected float, got object"},
    {"B", "false", "false", nullptr},
    {"B", "0", "true", "expected bool, got 0"},
    {"B", "\"false\"", "true", "expected bool"},
    {"S", "\"闪电链\"", "\"闪电链\"", nullptr},
    {"S", "\"\"", "\"\"", nullptr},
    {"S", "12", "\"seed\"", "expected text, got 12"},
    {"AI", "[1, 2, 3]", "[1, 2, 3]", nullptr},
    {"AI", "[]", "[]", nullptr},
    {"AI", "[1, \"2\"]", "[7]", "expected int array, got \"2\" at [1]"},
    {"AI", "[1, 2.5]", "[7]", "at [1]"},
    {"AI", "5", "[7]", "expected int array, got 5"},
    {"AF", "[0.5, 2]", "[0.5, 2.0]", nullptr},
    {"AF", "[0.5, null]", "[7.5]", "expected float array, got null at [1]"},
    {"AS", "[\"a\", \"b\"]", "[\"a\", \"b\"]", nullptr},
    {"AS", "[\"a\", 1]", "[\"seed\"]", "expected text array"},
};
// clang-format on

TEST(TableCells, EachKindTakesItsOwnValuesAndKeepsItsDefaultOtherwise) {
    for (const CellCase& c : kCells) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.cell);
        ProbeTable row;
        Game::TableProblems problems;
        // The 2 is only the row number for the message. The id is given as well, so that the line
        // can name both.
        Game::TableRead::FillRow(json{{"Id", 4}, {c.column, json::parse(c.cell)}}, row, 2, problems);
        // JSON numbers compare by value, so 5.0 read into an int equals 5. The float cases use
        // values that a float holds exactly, such as 1.25, and widening them for the comparison
        // changes nothing.
        EXPECT_EQ(ColumnValue(row, c.column), json::parse(c.expected));
        EXPECT_EQ(row.Id, 4);
        if (!c.why) {
            EXPECT_EQ(problems.Total(), 0u);
            continue;
        }
        // One bad cell gives one line, even for an array; the index in "at [1]" counts from 0,
        // unlike the row number.
        ASSERT_EQ(problems.Lines().size(), 1u);
        const std::string& line = problems.Lines()[0];
        EXPECT_NE(line.find("ProbeTable: row 2 (Id 4) column " + std::string(c.column) + ": "),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
}

TEST(TableCells, MissingColumnsKeepDefaultsAndUnknownKeysAreIgnored) {
    ProbeTable row;
    Game::TableProblems problems;
    Game::TableRead::FillRow(json::parse(R"({"S": "given", "Unknown": [1, {"x": 2}], "i": 3})"), row, 1,
                             problems);
    EXPECT_EQ(row.Id, 0);  // no "Id" key
    EXPECT_EQ(row.S, "given");
    EXPECT_EQ(row.I, 7);  // keys match columns exactly, case included
    EXPECT_EQ(row.AI, std::vector<int>{7});
    EXPECT_EQ(problems.Total(), 0u);
}

TEST(TableCells, LongValuesAreShortenedInProblemLinesWithoutSplittingCharacters) {
    ProbeTable row;
    Game::TableProblems problems;
    // 30 one-byte letters and 20 characters of three bytes make 90 bytes, so a cut made by bytes
    // alone could land inside a character.
    std::string longText(30, 'a');
    for (int i = 0; i < 20; ++i)
        longText += "火";
    Game::TableRead::FillRow(json{{"I", longText}}, row, 1, problems);
    ASSERT_EQ(problems.Lines().size(), 1u);
    const std::string& line = problems.Lines()[0];
    EXPECT_NE(line.find("...;"), std::string::npos) << line;
    EXPECT_LT(line.size(), 160u);
    // dump() throws on invalid UTF-8 by default, which makes it a check for a character cut in
    // half.
    EXPECT_NO_THROW((void)json(line).dump());  // still valid UTF-8
}

// Six entries go in and four rows come out. The problem lines count the skipped entries too, so
// "row 5" is the fifth entry of the file and not the fifth row kept.
TEST(TableText, RowsKeepFileOrderAndSkipWhatIsNotAnObject) {
    Game::TableText read = Game::ReadTable<ProbeTable>(
        R"({"ProbeArray": [{"Id": 3, "I": 1}, 5, {"Id": 1}, {"Id": 3, "I": 2}, "row", {}]})");
    ASSERT_TRUE(read.table);
    // The cast holds because ReadTable made the container for this row type. The reference points
    // into read, which has to stay alive as long as it is used.
    auto& table = static_cast<Game::TableContainer<ProbeTable>&>(*read.table);
    // Init fills DataArray and the id index from Array, so it has to come before the lookups.
    table.Init();
    ASSERT_EQ(table.Array.size(), 4u);
    EXPECT_EQ(table.DataArray.size(), 4u);
    std::vector<int> ids;
    for (const Game::BaseTable* row : table.DataArray)
        ids.push_back(row->Id);
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 3, 0}));
    EXPECT_EQ(table.FindById(3)->I, 1);  // the first row of an id wins
    // Comparing addresses shows that lookups return the row inside Array, not a copy; growing
    // Array after Init could leave such pointers dangling.
    EXPECT_EQ(table.FindById(0), &table.Array[3]);
    EXPECT_EQ(table.FindById(9), nullptr);
    ASSERT_EQ(read.problems.Total(), 2u);
    EXPECT_EQ(read.problems.Lines()[0], "ProbeTable: row 2 is not an object; skipped");
    EXPECT_EQ(read.problems.Lines()[1], "ProbeTable: row 5 is not an object; skipped");
}

TEST(TableText, InitRebuildsTheRowListAndIndex) {
    Game::TableText read = Game::ReadTable<ProbeTable>(R"({"ProbeArray": [{"Id": 1}]})");
    auto& table = static_cast<Game::TableContainer<ProbeTable>&>(*read.table);
    table.Init();
    // Without clearing first, the second Init would list the one row twice.
    table.Init();
    EXPECT_EQ(table.DataArray.size(), 1u);
}

// With table false, about is looked for in the error; with table true it is looked for in the
// problem line, and null means there must be none.
struct DocumentCase {
    const char* text;
    bool table;         // a table comes out (possibly empty)
    const char* about;  // fragment of the error, or of the one problem line
};

TEST(TableText, DocumentsThatAreNoTableOrAnEmptyOne) {
    // A wrong or missing array key still gives a table, only an empty one. Text that is not valid
    // UTF-8 is refused, but a byte order mark at the start is accepted. In the third text the 1 is
    // at column 24 and the commas at 25 and 26, and the second comma is reported.
    const DocumentCase cases[] = {
        {"", false, "line 1, column 1"},
        {"   \n", false, "line 2, column 1"},
        {"{\"ProbeArray\": [{\"Id\": 1,, }]}", false, "line 1, column 26"},
        {"{\"ProbeArray\": [\n{\"Id\": 1}\n", false, "line 3"},
        {"[{\"Id\": 1}]", false, "the top level is not a JSON object"},
        {"42", false, "the top level is not a JSON object"},
        {"{\"ProbeArray\": [{\"S\": \"\xff\"}]}", false, "line 1"},
        {"{}", true, "ProbeTable: no \"ProbeArray\" key; the table is empty"},
        {"{\"ProbeTableArray\": [{}]}", true, "no \"ProbeArray\" key"},
        {"{\"ProbeArray\": {\"Id\": 1}}", true,
         "ProbeTable: \"ProbeArray\" is not an array; the table is empty"},
        {"\xEF\xBB\xBF{\"ProbeArray\": []}", true, nullptr},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.text);
        Game::TableText read = Game::ReadTable<ProbeTable>(c.text);
        EXPECT_EQ(read.table != nullptr, c.table);
        if (!c.table) {
            EXPECT_NE(read.error.find(c.about), std::string::npos) << read.error;
            // The JSON library puts its own "json.exception" tag into its messages; it must not
            // reach the reader's error text.
            EXPECT_EQ(read.error.find("json.exception"), std::string::npos) << read.error;
            continue;
        }
        EXPECT_EQ(static_cast<Game::TableContainer<ProbeTable>&>(*read.table).Array.size(), 0u);
        if (c.about) {
            ASSERT_EQ(read.problems.Lines().size(), 1u);
            EXPECT_NE(read.problems.Lines()[0].find(c.about), std::string::npos) << read.problems.Lines()[0];
        } else {
            EXPECT_EQ(read.problems.Total(), 0u);
        }
    }
}

// Total counts all 30 bad cells while Lines stops at kMaxKept. The difference is what a caller
// needs to say how many more there were.
TEST(TableText, ProblemsAreCountedBeyondTheOnesKept) {
    json rows = json::array();
    for (int i = 0; i < 30; ++i)
        rows.push_back({{"Id", i}, {"F", "x"}});
    Game::TableText read = Game::ReadTable<ProbeTable>(json{{"ProbeArray", rows}}.dump());
    ASSERT_TRUE(read.table);
    EXPECT_EQ(read.problems.Total(), 30u);
    EXPECT_EQ(read.problems.Lines().size(), Game::TableProblems::kMaxKept);
}

TEST(TableText, ConfigListsNamesInOrder) {
    struct ConfigCase {
        const char* text;
        bool ok;
        std::vector<std::string> tables;
    };
    // Order and repeated names are kept as written. A missing "tables" key counts as an empty
    // list, but one entry of the wrong type, like the 3, refuses the whole config.
    const ConfigCase cases[] = {
        {R"({"tables": ["SignTable", "MapTable", "SignTable"]})",
         true,
         {"SignTable", "MapTable", "SignTable"}},
        {R"({"tables": [], "note": 1})", true, {}},
        {R"({})", true, {}},
        {R"({"tables": "SignTable"})", false, {}},
        {R"({"tables": ["SignTable", 3]})", false, {}},
        {R"(["SignTable"])", false, {}},
        {R"({"tables": ["SignTable")", false, {}},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.text);
        Game::TableText read = Game::ReadTableConfig(c.text);
        // An ASSERT, since the next step dereferences the table when the case expects one.
        ASSERT_EQ(read.table != nullptr, c.ok) << read.error;
        if (c.ok)
            EXPECT_EQ(static_cast<Game::TableConfig&>(*read.table).tables, c.tables);
        else
            EXPECT_FALSE(read.error.empty());
    }
}

// The array key drops one "Table" from the end of the row name and adds "Array": MonsterTableTable
// gives MonsterTableArray, MapTable gives MapArray.
TEST(TableNames, ContainerAndArrayKeyFollowTheRowName) {
    EXPECT_EQ(Game::MonsterTableTables::Name(), "MonsterTableTables");
    EXPECT_EQ(Game::MonsterTableTables::ArrayKey(), "MonsterTableArray");
    EXPECT_EQ(Game::MapTables::ArrayKey(), "MapArray");
    EXPECT_EQ(Game::TableContainer<ProbeTable>::ArrayKey(), "ProbeArray");
}

}  // namespace
