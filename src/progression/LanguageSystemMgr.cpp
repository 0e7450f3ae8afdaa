/*
 * Indexes the table rows by their Chinese text and answers lookups from that index. Until Init has
 * run, GetLangeStr hands each key back unchanged.
 */
#include "progression/LanguageSystemMgr.h"

#include "engine/log/Log.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"

namespace Game {

void LanguageSystemMgr::Init(const TableManager& tables) {
    Init(tables.GetTables<MultiLanguageStrTable>());
}

void LanguageSystemMgr::Init(const std::vector<const MultiLanguageStrTable*>& rows) {
    texts_.clear();
    for (const MultiLanguageStrTable* row : rows) {
        if (!row)
            continue;
        // The list order must match LangNames, because GetLangeStr picks by LanguageHelp::IndexOf:
        // EN gives 1, the row's EN text.
        auto [it, added] = texts_.try_emplace(row->CN, std::vector<std::string>{row->CN, row->EN, row->JP});
        if (!added)
            engine::Log::Error(row->CN + "Key重复");
    }
    inited_ = true;
}

std::string LanguageSystemMgr::GetLangeStr(const std::string& key, LangType type) const {
    auto it = texts_.find(key);
    int index = LanguageHelp::IndexOf(type);
    if (it == texts_.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
        return key;
    return it->second[static_cast<size_t>(index)];
}

}  // namespace Game
