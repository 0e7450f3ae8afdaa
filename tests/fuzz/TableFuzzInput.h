#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/TableReader.h"
#include "tables/TableRegistry.h"

namespace tablesfuzz {

// The table whose array key the text mentions, so that seed files of any table reach their own
// reader; text that names none goes to a table picked by its length.
inline const Game::TableType& TableFor(std::string_view text) {
    const auto& types = Game::AllTableTypes();
    for (const Game::TableType& type : types) {
        std::string name(type.rowName);
        std::string key = "\"" + name.substr(0, name.size() - 5) + "Array\"";
        if (text.find(key) != std::string_view::npos)
            return type;
    }
    return types[text.size() % types.size()];
}

// One input through everything the loader does with a file's text: as the config and as a table,
// then the container's Init and its lookups.
inline void Exercise(std::string_view text) {
    Game::TableText config = Game::ReadTableConfig(text);
    if (config.table)
        for (const std::string& name : static_cast<Game::TableConfig&>(*config.table).tables)
            (void)Game::FindTableType(name);

    Game::TableText read = TableFor(text).read(text);
    if (!read.table)
        return;
    read.table->Init();
    auto& table = static_cast<Game::TableContainerBase&>(*read.table);
    for (const Game::BaseTable* row : table.DataArray)
        (void)row->Id;
}

}  // namespace tablesfuzz
