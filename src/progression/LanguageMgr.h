#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Lifecycle.h"
#include "world/FontAssets.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

class TableManager;
class LoaderAssetMgr;
class LanguageSystemMgr;
class ResourcesLoader;

// The display language (process-wide), the texts by id and the font and its text styles per
// language. Until the language table is loaded every lookup is empty text; until the fonts are
// loaded the widgets keep their designed font.
class LanguageMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;

    enum class LanguageType { Auto = 0, CN = 1, TC = 2, EN = 3 };
    enum class FontType {
        Start = 0,
        Yellow = 1,
        Title = 2,
        Green = 3,
        White = 4,
        Fail = 5,
        FailOutline = 6,
        StartBlack = 7,
        BlueGradient = 8,
        GreenGradient = 9,
    };
    static constexpr int kFontTypeCount = 10;
    static constexpr std::string_view kFontName = "TC SDF";
    static constexpr std::string_view kMaterialPrefix = "TC SDF Material_";

    LanguageMgr();
    ~LanguageMgr() override;

    void InjectFields(Injection::Injector& injector) override;
    // The first instance of the process indexes the texts and loads the fonts; every instance builds
    // the Chinese-keyed text service of its world.
    void Awake() override;
    void Dispose() override;

    static LanguageType NowType() { return nowType; }
    // Sets the language and tells every text to re-read itself.
    static void ChangeType(LanguageType type);
    // From the device's language (or the one forced on the command line).
    static void ChangeDefaultLanguage();
    // The text in the current language; empty without a table, without a row, or for Auto.
    static std::string GetLanguage(int textId);
    static std::string GetLanguage(int textId, LanguageType type);
    // The font of every language (the one loaded for CN); none before it has loaded.
    static std::shared_ptr<const FontAsset> GetFontAsset();
    // The current language's material of that style; none before loading.
    static std::shared_ptr<const MaterialAsset> GetFontMaterial(FontType type);
    static bool FontsLoaded() { return fontsLoaded; }
    static bool TextsLoaded() { return !languagesDic.empty(); }

    static std::string_view FontTypeName(FontType type);
    static std::optional<FontType> ParseFontType(std::string_view name);
    // "TC SDF Material_Start" → Start; "(Instance)" and spaces after the style are ignored.
    static std::optional<FontType> FontTypeOfMaterial(std::string_view materialName);
    static std::string MaterialName(FontType type) {
        return std::string(kMaterialPrefix) + std::string(FontTypeName(type));
    }

    // zh_TW, zh_HK, zh_MO and zh-Hant → TC; other zh → CN; anything else → EN.
    static LanguageType FromLocale(std::string_view locale);
    // The device's preferred locale, e.g. "zh_TW" (empty if unknown).
    static std::string SystemLocale();
    // A language chosen on the command line wins over the device's.
    static void ForceLanguage(std::optional<LanguageType> type) { forced = type; }
    static std::optional<LanguageType> Forced() { return forced; }
    static std::optional<LanguageType> ParseLanguage(std::string_view name);

    // This world's Chinese-keyed text service (installed in its context).
    LanguageSystemMgr* SystemMgr() const { return systemMgr_.get(); }

    // Forgets the process-wide state, as a fresh process would start (tests).
    static void ResetProcessState();

  private:
    struct TextRow {
        std::string CN;
        std::string TC;
        std::string EN;
    };
    void StartOnce();
    static void LoadFonts(ResourcesLoader* loader);
    static void LoadMaterials(ResourcesLoader* loader);

    static inline LanguageType nowType = LanguageType::EN;
    static inline std::optional<LanguageType> forced;
    static inline bool started = false;
    static inline bool fontsLoaded = false;
    static inline int generation = 0;  // loads of an earlier process state answer nobody
    static inline std::unordered_map<int, TextRow> languagesDic;
    static inline std::map<LanguageType, std::string> language2fontNames;
    static inline std::map<LanguageType, std::map<FontType, std::string>> language2fontmatnames;
    static inline std::map<LanguageType, std::shared_ptr<const FontAsset>> language2fonts;
    static inline std::map<LanguageType, std::map<FontType, std::shared_ptr<const MaterialAsset>>>
        language2fontmats;

    TableManager* tableMgr = nullptr;
    LoaderAssetMgr* loaderAssetMgr = nullptr;
    std::unique_ptr<LanguageSystemMgr> systemMgr_;
    Injection::Context* context_ = nullptr;
};

}  // namespace Game
