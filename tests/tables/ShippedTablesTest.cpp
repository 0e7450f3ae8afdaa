/*
 * Checks the tables of the source content directory in two ways. One test compares the names in
 * TableConfig.json with the table types known to the code. The other reads each type's file on its
 * own and collects the failures, then lets the fixture's manager load the same directory and
 * expects no error in the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "tables/TableRegistry.h"

// The game's own data/Jsons through the real TableConfig. While tables are still being written this
// names every file that is missing or broken, not only the first one that stops the loading.
namespace {

using ::testing::ElementsAre;

class ShippedTables : public tablestest::TablesFixture {
  protected:
    // A directory passed in is not owned by the fixture, so its destructor leaves the source tree
    // alone.
    ShippedTables() : TablesFixture(EMBERWAKE_SOURCE_CONTENT_DIR) {}
};

TEST_F(ShippedTables, TheConfigListsEveryTableOnce) {
    std::ifstream in(std::filesystem::path(EMBERWAKE_SOURCE_CONTENT_DIR) / "Jsons" / "TableConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    Game::TableText read = Game::ReadTableConfig(text.str());
    ASSERT_NE(read.table, nullptr) << read.error;
    std::map<std::string, int> listed;
    for (const std::string& name : static_cast<Game::TableConfig&>(*read.table).tables)
        ++listed[name];
    // Indexing the map adds a missing name with count 0, which fails here. Listed names without a
    // type are left over and make the size check below fail.
    for (const Game::TableType& type : Game::AllTableTypes())
        EXPECT_EQ(listed[std::string(type.rowName)], 1) << type.rowName;
    EXPECT_EQ(listed.size(), Game::AllTableTypes().size());
}

TEST_F(ShippedTables, EveryTableLoadsCleanly) {
    std::vector<std::string> bad;
    for (const Game::TableType& type : Game::AllTableTypes()) {
        std::filesystem::path file = std::filesystem::path(EMBERWAKE_SOURCE_CONTENT_DIR) / "Jsons" /
                                     (std::string(type.rowName) + ".json");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            bad.push_back(std::string(type.rowName) + ": no file");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Calls the type's reader directly, since the manager stops at its first failing table.
        Game::TableText read = type.read(text.str());
        if (!read.table)
            bad.push_back(std::string(type.rowName) + ": " + read.error);
        for (const std::string& line : read.problems.Lines())
            bad.push_back(line);
    }
    EXPECT_THAT(bad, ElementsAre());

    tables.Init();
    EXPECT_THAT(Errors(), ElementsAre());
    EXPECT_NE(tables.GetConfig(), nullptr);
}

}  // namespace
