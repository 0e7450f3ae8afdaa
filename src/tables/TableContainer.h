#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tables/BaseTable.h"

namespace Game {

// The loaded form of one table file: its rows in file order, and DataArray, filled by Init.
class TableContainerBase : public BaseTable {
  public:
    TableContainerBase() = default;
    // DataArray points into the rows: a copy would point into the original.
    TableContainerBase(const TableContainerBase&) = delete;
    TableContainerBase& operator=(const TableContainerBase&) = delete;

    void Init() override { DataArray.clear(); }

    std::vector<const BaseTable*> DataArray;
};

// The container of row type Row, known to the game as Row's name followed by "s" (MonsterTableTables).
template <class Row>
class TableContainer final : public TableContainerBase {
  public:
    static std::string Name() { return std::string(Row::kName) + "s"; }
    // The file's key: the row name without its final "Table", then "Array" (MonsterTableArray).
    static std::string ArrayKey() {
        std::string_view name = Row::kName;
        constexpr std::string_view suffix = "Table";
        if (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
            name.remove_suffix(suffix.size());
        return std::string(name) + "Array";
    }

    void Init() override {
        TableContainerBase::Init();
        byId_.clear();
        DataArray.reserve(Array.size());
        for (size_t i = 0; i < Array.size(); ++i) {
            DataArray.push_back(&Array[i]);
            byId_.try_emplace(Array[i].Id, i);  // the first row of an id wins
        }
    }

    // Valid once Init has run.
    const Row* FindById(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : &Array[it->second];
    }

    std::vector<Row> Array;

  private:
    std::unordered_map<int, size_t> byId_;
};

}  // namespace Game
