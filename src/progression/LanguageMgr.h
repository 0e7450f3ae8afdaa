#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Lifecycle.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

class TableManager;
class LoaderAssetMgr;

// The display language (process-wide) and the texts by id. Texts arrive with the language table; until
// then every lookup is empty text.
class LanguageMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;

    enum class LanguageType { Auto = 0, CN = 1, TC = 2, EN = 3 };

    void InjectFields(Injection::Injector& injector) override;
    void Awake() override {}
    void Dispose() override;

    static LanguageType NowType() { return nowType; }
    // Sets the language and tells every text to re-read itself.
    static void ChangeType(LanguageType type);
    // From the device's language (or the one forced on the command line).
    static void ChangeDefaultLanguage();
    static std::string GetLanguage(int textId);

    // zh_TW, zh_HK, zh_MO and zh-Hant → TC; other zh → CN; anything else → EN.
    static LanguageType FromLocale(std::string_view locale);
    // The device's preferred locale, e.g. "zh_TW" (empty if unknown).
    static std::string SystemLocale();
    // A language chosen on the command line wins over the device's.
    static void ForceLanguage(std::optional<LanguageType> type) { forced = type; }
    static std::optional<LanguageType> ParseLanguage(std::string_view name);

  private:
    static inline LanguageType nowType = LanguageType::EN;
    static inline std::optional<LanguageType> forced;
    TableManager* tableMgr = nullptr;
    LoaderAssetMgr* loaderAssetMgr = nullptr;
};

}  // namespace Game
