#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "progression/LanguageHelp.h"

namespace Game {

class TableManager;
struct MultiLanguageStrTable;

// Texts keyed by their Chinese form, each with its CN, EN and JP versions. The language manager
// builds it from the table as the world starts, before any screen asks.
class LanguageSystemMgr {
  public:
    using LangType = LanguageHelp::LangType;

    virtual ~LanguageSystemMgr() = default;

    // From the loaded MultiLanguageStrTable; a repeated key keeps its first row (logged).
    void Init(const TableManager& tables);
    void Init(const std::vector<const MultiLanguageStrTable*>& rows);
    bool Initialised() const { return inited_; }

    // The key's text in that language; the key itself when it has no entry, so an untranslated text
    // still shows as written.
    std::string GetLangeStr(const std::string& key, LangType type) const;
    std::string GetLangeStr(const std::string& key) const { return GetLangeStr(key, curType_); }
    void ChangeLang(LangType type) { curType_ = type; }
    LangType CurLang() const { return curType_; }
    size_t Count() const { return texts_.size(); }

  private:
    std::unordered_map<std::string, std::vector<std::string>> texts_;
    LangType curType_ = LangType::CN;
    bool inited_ = false;
};

}  // namespace Game
