#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "tables/TableReader.h"

namespace Game {

// One of the game's tables: how TableConfig names it, its container, and how its file is read.
struct TableType {
    std::string_view rowName;
    std::string containerName;
    std::type_index containerType;
    TableText (*read)(std::string_view text);
};

// Every table of the game, by row class name.
const std::vector<TableType>& AllTableTypes();
// None for a name that is no table of the game.
const TableType* FindTableType(std::string_view rowName);

}  // namespace Game
