#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/Lifecycle.h"
#include "tables/BaseTable.h"
#include "tables/TableConfig.h"
#include "tables/TableContainer.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

class LoaderAssetMgr;

// A row type of a table: a BaseTable that names itself (TABLE_ROW). Asking for any other type does
// not compile, so there is no run-time "no such table type" case.
template <class T>
concept TableRowType = std::derived_from<T, BaseTable> && requires {
    { T::kName } -> std::convertible_to<std::string_view>;
};

// The configuration tables of one world, loaded once by Init and read-only afterwards. Rows are shared
// by reference: callers must not keep them past the world.
class TableManager : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    void InjectFields(Injection::Injector& injector) override;
    // Loads the tables TableConfig lists, in order, up to the first that fails. Runs once per world.
    void Init();
    bool Initialised() const { return inited; }

    // A new list of the table's rows in file order; empty when the table is not loaded.
    template <TableRowType T>
    std::vector<const T*> GetTables() const {
        std::vector<const T*> rows;
        if (const TableContainer<T>* table = Find<T>()) {
            rows.reserve(table->Array.size());
            for (const T& row : table->Array)
                rows.push_back(&row);
        }
        return rows;
    }
    // The first row with this id; none when there is none or the table is not loaded.
    template <TableRowType T>
    const T* GetTableById(int id) const {
        const TableContainer<T>* table = Find<T>();
        return table ? table->FindById(id) : nullptr;
    }
    template <TableRowType T>
    bool IsLoaded() const {
        return Find<T>() != nullptr;
    }
    // The container's name: the row's name followed by "s".
    template <TableRowType T>
    static std::string GetType() {
        return TableContainer<T>::Name();
    }
    const TableConfig* GetConfig() const;

    void Dispose() override;

  private:
    template <class T>
    const TableContainer<T>* Find() const {
        auto it = allTables.find(std::type_index(typeid(TableContainer<T>)));
        return it == allTables.end() ? nullptr : static_cast<const TableContainer<T>*>(it->second.get());
    }

    std::unordered_map<std::type_index, std::unique_ptr<BaseTable>> allTables;
    LoaderAssetMgr* m_LoaderAssetMgr = nullptr;
    bool inited = false;
};

}  // namespace Game
