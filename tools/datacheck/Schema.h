#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datacheck {

enum class ColumnType { Int, Float, Bool, Text, IntArray, FloatArray, TextArray };

struct Column {
    std::string_view name;
    ColumnType type;
};

// A row class as the game's loader reads it: its columns after "Id", and whether any game rule reads it
// (tables nobody reads may be left out of the data).
struct RowClass {
    std::string_view name;
    bool read;
    std::vector<Column> columns;

    const Column* Find(std::string_view column) const;
};

const std::vector<RowClass>& RowClasses();
const RowClass* FindRowClass(std::string_view name);

// The key of the row array inside a table file: the row class without its final "Table", then "Array".
std::string ArrayKey(std::string_view rowClass);

std::string_view TypeName(ColumnType type);

}  // namespace datacheck
