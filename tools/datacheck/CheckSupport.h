#pragma once

#include <string>
#include <string_view>

#include "DataSet.h"
#include "Report.h"

namespace datacheck {

// Runs f(table, row) over every row of a table that was read; nothing when it is absent.
template <typename F>
void ForRows(const DataSet& data, std::string_view table, F&& f) {
    if (const Table* t = data.Get(table)) {
        for (const Row& row : t->Rows()) {
            f(*t, row);
        }
    }
}

// True when the target table was read and has no row with this id. An absent table is reported once
// on its own, so references into it stay quiet.
inline bool Lacks(const DataSet& data, std::string_view target, int id) {
    const Table* t = data.Get(target);
    return t && !t->Has(id);
}

inline void RequireRow(const DataSet& data, Report& report, const Table& from, const Row& row,
                       std::string column, int id, std::string_view target) {
    if (Lacks(data, target, id)) {
        report.Add(from, row, std::move(column),
                   std::to_string(id) + " has no row in " + std::string(target) + ".json");
    }
}

}  // namespace datacheck
