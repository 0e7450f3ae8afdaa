/*
 * Builds the list of known tables once, on first use, by expanding the row list into one entry per
 * row class; name lookups then scan that list from the front.
 */
#include "tables/TableRegistry.h"

#include <typeinfo>

#include "tables/AllTables.h"

namespace Game {
namespace {

template <class... Rows>
std::vector<TableType> MakeTypes(TableRowList<Rows...>) {
    return {TableType{Rows::kName, TableContainer<Rows>::Name(),
                      std::type_index(typeid(TableContainer<Rows>)), &ReadTable<Rows>}...};
}

}  // namespace

const std::vector<TableType>& AllTableTypes() {
    static const std::vector<TableType> types = MakeTypes(AllTableRows{});
    return types;
}

// The pointer refers into the static vector, so callers must not free it.
const TableType* FindTableType(std::string_view rowName) {
    for (const TableType& type : AllTableTypes())
        if (type.rowName == rowName)
            return &type;
    return nullptr;
}

}  // namespace Game
