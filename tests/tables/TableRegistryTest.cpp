/*
 * Walks the registry returned by AllTableTypes twice. The first pass checks names and lookups. The
 * second feeds each type's reader a tiny document and follows the result from parse through Init
 * to the typed rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tables/TableRegistry.h"

namespace {

TEST(TableRegistry, KnowsEveryTableOnceByItsRowName) {
    const auto& types = Game::AllTableTypes();
    EXPECT_EQ(types.size(), 66u);
    std::set<std::string> names;
    for (const Game::TableType& type : types) {
        names.insert(std::string(type.rowName));
        // Compares addresses, so a lookup has to return the registry's own entry and not an equal
        // copy.
        EXPECT_EQ(Game::FindTableType(type.rowName), &type);
        EXPECT_EQ(type.containerName, std::string(type.rowName) + "s");
    }
    EXPECT_EQ(names.size(), types.size());
    for (const char* unknown : {"", "MonsterTableTables", "monstertabletable", "TableConfig", "BaseTable"})
        EXPECT_EQ(Game::FindTableType(unknown), nullptr) << unknown;
}

// Every table, read or not by the game, loads from its own array key; rows without columns are fine.
TEST(TableRegistry, EveryTableReadsItsOwnArrayKey) {
    for (const Game::TableType& type : Game::AllTableTypes()) {
        std::string name(type.rowName);
        SCOPED_TRACE(name);
        // Drops the five letters of "Table" from the end, so MonsterTableTable is read from
        // "MonsterTableArray".
        std::string key = name.substr(0, name.size() - 5) + "Array";
        Game::TableText read = type.read("{\"" + key + "\": [{\"Id\": 3}, {}]}");
        ASSERT_NE(read.table, nullptr) << read.error;
        // The message after << is evaluated when the check fails, so front() is not called on an
        // empty list.
        EXPECT_EQ(read.problems.Total(), 0u) << read.problems.Lines().front();
        const Game::BaseTable& container = *read.table;
        EXPECT_EQ(std::type_index(typeid(container)), type.containerType);
        read.table->Init();
        auto& rows = static_cast<Game::TableContainerBase&>(*read.table).DataArray;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->Id, 3);
        EXPECT_EQ(rows[1]->Id, 0);
    }
}

}  // namespace
