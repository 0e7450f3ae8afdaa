#pragma once

#include <string_view>

// A row names its class and its columns once; the reader visits the columns by name in record order.
//
//   struct SignTable : BaseTable {
//       int RewardId = 0;
//       int RewardNum = 0;
//       TABLE_ROW(SignTable, RewardId, RewardNum)
//   };

#define TABLE_ROW_PARENS ()
// Enough rescans for rows of up to 256 columns.
#define TABLE_ROW_EXPAND(...) \
    TABLE_ROW_EXPAND3(TABLE_ROW_EXPAND3(TABLE_ROW_EXPAND3(TABLE_ROW_EXPAND3(__VA_ARGS__))))
#define TABLE_ROW_EXPAND3(...) \
    TABLE_ROW_EXPAND2(TABLE_ROW_EXPAND2(TABLE_ROW_EXPAND2(TABLE_ROW_EXPAND2(__VA_ARGS__))))
#define TABLE_ROW_EXPAND2(...) \
    TABLE_ROW_EXPAND1(TABLE_ROW_EXPAND1(TABLE_ROW_EXPAND1(TABLE_ROW_EXPAND1(__VA_ARGS__))))
#define TABLE_ROW_EXPAND1(...) __VA_ARGS__
#define TABLE_ROW_FOR_EACH(macro, ...) \
    __VA_OPT__(TABLE_ROW_EXPAND(TABLE_ROW_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define TABLE_ROW_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(TABLE_ROW_FOR_EACH_AGAIN TABLE_ROW_PARENS(macro, __VA_ARGS__))
#define TABLE_ROW_FOR_EACH_AGAIN() TABLE_ROW_FOR_EACH_STEP

#define TABLE_ROW_COLUMN(column) visit(#column, column);

#define TABLE_ROW(Row, ...)                               \
    static constexpr std::string_view kName = #Row;       \
    template <class Visit>                                \
    void VisitColumns(Visit&& visit) {                    \
        visit("Id", Id);                                  \
        TABLE_ROW_FOR_EACH(TABLE_ROW_COLUMN, __VA_ARGS__) \
    }                                                     \
    template <class Visit>                                \
    void VisitColumns(Visit&& visit) const {              \
        visit("Id", Id);                                  \
        TABLE_ROW_FOR_EACH(TABLE_ROW_COLUMN, __VA_ARGS__) \
    }
