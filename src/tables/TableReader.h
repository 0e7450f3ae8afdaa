#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/BaseTable.h"
#include "tables/TableConfig.h"
#include "tables/TableContainer.h"

namespace Game {

// Cells of one file that kept their defaults. Only the first few are kept: a broken big table must
// not flood the log.
class TableProblems {
  public:
    static constexpr size_t kMaxKept = 20;

    void Add(std::string line);
    const std::vector<std::string>& Lines() const { return lines_; }
    size_t Total() const { return total_; }

  private:
    std::vector<std::string> lines_;
    size_t total_ = 0;
};

// What one file's text gave: a table, or none and the reason.
struct TableText {
    std::unique_ptr<BaseTable> table;
    std::string error;
    TableProblems problems;
};

namespace TableRead {

// The document, or none and `error` naming the parse position ("line 3, column 7: ...").
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

// One cell into its column. Nothing when taken; else why not, and the column keeps its value.
std::optional<std::string> Column(const nlohmann::json& value, int& out);
std::optional<std::string> Column(const nlohmann::json& value, float& out);
std::optional<std::string> Column(const nlohmann::json& value, bool& out);
std::optional<std::string> Column(const nlohmann::json& value, std::string& out);
std::optional<std::string> Column(const nlohmann::json& value, std::vector<int>& out);
std::optional<std::string> Column(const nlohmann::json& value, std::vector<float>& out);
std::optional<std::string> Column(const nlohmann::json& value, std::vector<std::string>& out);

std::string CellProblem(std::string_view row, size_t number, int id, std::string_view column,
                        std::string_view why);

// Keys that name no column are ignored; a missing key keeps the column's default.
template <class RowType>
void FillRow(const nlohmann::json& item, RowType& row, size_t number, TableProblems& problems) {
    row.VisitColumns([&](const char* column, auto& field) {
        auto it = item.find(column);
        if (it == item.end())
            return;
        if (std::optional<std::string> why = Column(*it, field))
            problems.Add(CellProblem(RowType::kName, number, row.Id, column, *why));
    });
}

// The rows of `items` that are objects, in order; the others are skipped (and noted).
template <class RowType>
void FillRows(const nlohmann::json& items, std::vector<RowType>& out, TableProblems& problems) {
    out.reserve(items.size());
    size_t number = 0;
    for (const nlohmann::json& item : items) {
        ++number;
        if (!item.is_object()) {
            problems.Add(std::string(RowType::kName) + ": row " + std::to_string(number) +
                         " is not an object; skipped");
            continue;
        }
        RowType row;
        FillRow(item, row, number, problems);
        out.push_back(std::move(row));
    }
}

// A document that is an object: its array key read as rows. Without the key the table is empty.
template <class RowType>
std::unique_ptr<TableContainer<RowType>> Container(const nlohmann::json& doc, TableProblems& problems) {
    auto table = std::make_unique<TableContainer<RowType>>();
    const std::string key = TableContainer<RowType>::ArrayKey();
    auto it = doc.find(key);
    if (it == doc.end())
        problems.Add(std::string(RowType::kName) + ": no \"" + key + "\" key; the table is empty");
    else if (!it->is_array())
        problems.Add(std::string(RowType::kName) + ": \"" + key + "\" is not an array; the table is empty");
    else
        FillRows(*it, table->Array, problems);
    return table;
}

}  // namespace TableRead

// A table file's text as the container of RowType (not yet Init).
template <class RowType>
TableText ReadTable(std::string_view text) {
    TableText out;
    std::optional<nlohmann::json> doc = TableRead::Parse(text, out.error);
    if (!doc)
        return out;
    if (!doc->is_object()) {
        out.error = "the top level is not a JSON object";
        return out;
    }
    out.table = TableRead::Container<RowType>(*doc, out.problems);
    return out;
}

// The text of TableConfig. Its list must be texts: without it nothing could be loaded.
TableText ReadTableConfig(std::string_view text);

}  // namespace Game
