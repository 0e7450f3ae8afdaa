#pragma once

#include <string>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Tables kept loadable that nothing reads.
namespace Game {

// Kept loadable; nothing reads it.
struct AffixTable : BaseTable {
    std::string Name;
    std::string Description;
    float ValuePercent = 0.f;
    TABLE_ROW(AffixTable, Name, Description, ValuePercent)
};
using AffixTables = TableContainer<AffixTable>;

// Kept loadable; nothing reads it.
struct NumericalSortTable : BaseTable {
    std::string MinimumUnit;
    TABLE_ROW(NumericalSortTable, MinimumUnit)
};
using NumericalSortTables = TableContainer<NumericalSortTable>;

// Kept loadable; nothing reads it.
struct TestLTable : BaseTable {
    int Description = 0;
    TABLE_ROW(TestLTable, Description)
};
using TestLTables = TableContainer<TestLTable>;

}  // namespace Game
