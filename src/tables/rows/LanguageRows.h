#pragma once

#include <string>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Display texts and the language list.
namespace Game {

// A display text in every language; the row id is the text id.
struct LanguagesTable : BaseTable {
    std::string CN;
    std::string TC;
    std::string EN;
    TABLE_ROW(LanguagesTable, CN, TC, EN)
};
using LanguagesTables = TableContainer<LanguagesTable>;

// An entry of the language list.
struct LanguagesSelectTable : BaseTable {
    std::string Type;
    std::string Description;
    TABLE_ROW(LanguagesSelectTable, Type, Description)
};
using LanguagesSelectTables = TableContainer<LanguagesSelectTable>;

// A text keyed by its Chinese form.
struct MultiLanguageStrTable : BaseTable {
    std::string CN;
    std::string EN;
    std::string JP;
    TABLE_ROW(MultiLanguageStrTable, CN, EN, JP)
};
using MultiLanguageStrTables = TableContainer<MultiLanguageStrTable>;

}  // namespace Game
