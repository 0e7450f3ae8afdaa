/*
 * Keeps the display language and serves texts, the font and its materials from process-wide maps
 * that the first started instance fills. InjectFields has to run before Awake, which reads the
 * injected managers and goes on through StartOnce to LoadFonts. The last font answer starts
 * LoadMaterials, and the last material answer marks the fonts loaded and broadcasts the language
 * change. Lookups read the static maps and come back empty until the data is there. Each instance
 * also owns a text service, which Dispose takes out of the world's context while the static maps
 * live on.
 */
#include "progression/LanguageMgr.h"

#include <SDL_locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/core/Strings.h"
#include "engine/log/Log.h"
#include "progression/LanguageSystemMgr.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"
#include "world/LoaderAssetMgr.h"
#include "world/ResourcesLoader.h"

namespace Game {
namespace {

// The unsigned char parameter matters: a negative char passed to tolower is undefined, and UTF-8
// bytes above 127 are negative where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Indexed by the FontType value, so the order has to follow the enum. The same words end the
// material asset names.
constexpr std::array<std::string_view, LanguageMgr::kFontTypeCount> kFontTypeNames{
    "Start", "Yellow",      "Title",      "Green",        "White",
    "Fail",  "FailOutline", "StartBlack", "BlueGradient", "GreenGradient",
};

// Auto is left out, so no font or material is registered under it and GetFontMaterial gives null
// while it is the current language.
constexpr std::array<LanguageMgr::LanguageType, 3> kLanguages{
    LanguageMgr::LanguageType::CN, LanguageMgr::LanguageType::TC, LanguageMgr::LanguageType::EN};

using engine::Trim;

}  // namespace

LanguageMgr::LanguageMgr() = default;
LanguageMgr::~LanguageMgr() = default;

void LanguageMgr::InjectFields(Injection::Injector& injector) {
    tableMgr = injector.Get<TableManager>();
    loaderAssetMgr = injector.Get<LoaderAssetMgr>();
    // The text service is this world's, reachable by injection like any service.
    Injection::Context& ctx = injector.GetContext();
    // Kept when injection runs again, so a service that has already indexed its texts is not
    // replaced.
    if (!systemMgr_)
        systemMgr_ = std::make_unique<LanguageSystemMgr>();
    // context_ is set only when this instance did the installing, so Dispose does not uninstall a
    // service that was there before.
    if (!ctx.Has<LanguageSystemMgr>()) {
        ctx.Install(systemMgr_.get());
        context_ = &ctx;
    }
}

void LanguageMgr::Awake() {
    // Tables and fonts are read through the engine; a world run without one has nothing to load.
    if (!engine::Engine::TryGet())
        return;
    // The tables are initialised first because both the text service and StartOnce read their
    // rows.
    if (tableMgr) {
        tableMgr->Init();
        if (systemMgr_)
            systemMgr_->Init(*tableMgr);
    }
    if (!started)
        StartOnce();
}

void LanguageMgr::StartOnce() {
    started = true;
    // try_emplace keeps the first row when an id repeats.
    if (tableMgr)
        for (const LanguagesTable* row : tableMgr->GetTables<LanguagesTable>())
            languagesDic.try_emplace(row->Id, TextRow{row->CN, row->TC, row->EN});
    // All three languages get the same font name and the same ten material names, which makes 3
    // font requests and 30 material requests. The maps must be full before LoadFonts, which counts
    // its requests from them.
    for (LanguageType lang : kLanguages) {
        language2fontNames[lang] = std::string(kFontName);
        auto& names = language2fontmatnames[lang];
        for (int i = 0; i < kFontTypeCount; ++i)
            names[static_cast<FontType>(i)] = MaterialName(static_cast<FontType>(i));
    }
    LoadFonts(loaderAssetMgr ? loaderAssetMgr->GetLoader(LoaderAssetMgr::LoadType::Resource) : nullptr);
}

void LanguageMgr::LoadFonts(ResourcesLoader* loader) {
    if (!loader) {
        engine::Log::Error("LanguageMgr: no resource loader for the fonts");
        return;
    }
    // Shared by the callbacks, which can outlive this call. The count is complete before the first
    // request, so an answer that comes at once cannot end it early: 3 goes to 2, 1, then 0, and
    // only the third answer starts the materials.
    auto left = std::make_shared<size_t>(language2fontNames.size());
    int gen = generation;
    for (const auto& [lang, name] : language2fontNames) {
        // A plain copy, since lambdas could not capture structured bindings before C++20.
        LanguageType l = lang;
        loader->LoadAsync<FontAsset>(name, [l, left, gen, loader](std::shared_ptr<const FontAsset> font) {
            // The generation moved on, so ResetProcessState ran after this request; storing the
            // font would refill a cleared map.
            if (gen != generation)
                return;
            // A font that did not load leaves no entry but still counts down, so one failure does
            // not hold up the materials.
            if (font)
                language2fonts[l] = std::move(font);
            if (--*left == 0)
                LoadMaterials(loader);
        });
    }
}

void LanguageMgr::LoadMaterials(ResourcesLoader* loader) {
    size_t total = 0;
    for (const auto& [lang, names] : language2fontmatnames)
        total += names.size();
    auto left = std::make_shared<size_t>(total);
    int gen = generation;
    // Runs after each material, and only the last of the 30 gets past the test. The generation is
    // compared first, so a stale answer does not touch the count.
    auto arrived = [left, gen] {
        if (gen != generation || --*left != 0)
            return;
        fontsLoaded = true;
        engine::Log::Info("字体资源加载完毕");
        // Sent after fontsLoaded is set, so listeners that re-read their font now find the flag
        // true and the materials stored.
        EventManager::LanguageChangeEvent.BroadCastEvent();
    };
    for (const auto& [lang, names] : language2fontmatnames)
        for (const auto& [type, name] : names) {
            LanguageType l = lang;
            FontType t = type;
            loader->LoadAsync<MaterialAsset>(name,
                                             [l, t, gen, arrived](std::shared_ptr<const MaterialAsset> mat) {
                                                 if (gen != generation)
                                                     return;
                                                 if (mat)
                                                     language2fontmats[l][t] = std::move(mat);
                                                 arrived();
                                             });
        }
}

void LanguageMgr::Dispose() {
    // The context was given a raw pointer, so the service is uninstalled while this instance still
    // owns it. Clearing context_ makes a second Dispose harmless.
    if (context_ && systemMgr_)
        context_->Uninstall(systemMgr_.get());
    context_ = nullptr;
    tableMgr = nullptr;
    loaderAssetMgr = nullptr;
}

void LanguageMgr::ChangeType(LanguageType type) {
    // Set before the broadcast, because listeners read their text through nowType.
    nowType = type;
    EventManager::LanguageChangeEvent.BroadCastEvent();
}

void LanguageMgr::ChangeDefaultLanguage() {
    ChangeType(forced ? *forced : FromLocale(SystemLocale()));
}

std::string LanguageMgr::GetLanguage(int textId) {
    return GetLanguage(textId, nowType);
}

std::string LanguageMgr::GetLanguage(int textId, LanguageType type) {
    auto it = languagesDic.find(textId);
    if (it == languagesDic.end())
        return {};
    switch (type) {
        case LanguageType::CN:
            return it->second.CN;
        case LanguageType::TC:
            return it->second.TC;
        case LanguageType::EN:
            return it->second.EN;
        case LanguageType::Auto:
            break;
    }
    return {};
}

std::shared_ptr<const FontAsset> LanguageMgr::GetFontAsset() {
    // Every language asks for the same font name, so the CN entry can stand for all of them.
    auto it = language2fonts.find(LanguageType::CN);
    return it == language2fonts.end() ? nullptr : it->second;
}

std::shared_ptr<const MaterialAsset> LanguageMgr::GetFontMaterial(FontType type) {
    // Uses find and not the index operator, so a query does not leave empty entries in the maps.
    auto lang = language2fontmats.find(nowType);
    if (lang == language2fontmats.end())
        return nullptr;
    auto it = lang->second.find(type);
    return it == lang->second.end() ? nullptr : it->second;
}

std::string_view LanguageMgr::FontTypeName(FontType type) {
    int i = static_cast<int>(type);
    // A value cast from outside the enum gives an empty name instead of reading past the array;
    // MaterialName then returns the bare prefix.
    return i >= 0 && i < kFontTypeCount ? kFontTypeNames[static_cast<size_t>(i)] : std::string_view();
}

std::optional<LanguageMgr::FontType> LanguageMgr::ParseFontType(std::string_view name) {
    // Only surrounding spaces are forgiven; the match is case-sensitive.
    name = Trim(name);
    for (int i = 0; i < kFontTypeCount; ++i)
        if (kFontTypeNames[static_cast<size_t>(i)] == name)
            return static_cast<FontType>(i);
    return std::nullopt;
}

std::optional<LanguageMgr::FontType> LanguageMgr::FontTypeOfMaterial(std::string_view materialName) {
    // For "TC SDF Material_Yellow (Instance)" the marker is found at 7, so the rest starts at 16
    // as "Yellow (Instance)". Cutting at the bracket leaves "Yellow ", and ParseFontType trims the
    // space.
    constexpr std::string_view marker = "Material_";
    size_t at = materialName.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = materialName.substr(at + marker.size());
    if (size_t inst = rest.find("(Instance)"); inst != std::string_view::npos)
        rest = rest.substr(0, inst);
    return ParseFontType(rest);
}

void LanguageMgr::ResetProcessState() {
    // Makes the callbacks of loads still under way return without storing anything in the maps
    // cleared below.
    ++generation;
    nowType = LanguageType::EN;
    forced.reset();
    started = false;
    fontsLoaded = false;
    languagesDic.clear();
    language2fontNames.clear();
    language2fontmatnames.clear();
    language2fonts.clear();
    language2fontmats.clear();
}

LanguageMgr::LanguageType LanguageMgr::FromLocale(std::string_view locale) {
    // Case and separators are evened out first, so "zh-Hant-HK" is tested as "zh_hant_hk".
    // Searching anywhere in the string lets "zh_TW.UTF-8" match "_tw". An empty locale fails the
    // zh test and gives EN.
    std::string l = Lower(locale);
    std::replace(l.begin(), l.end(), '-', '_');
    if (l.rfind("zh", 0) != 0)
        return LanguageType::EN;
    if (l.find("hant") != std::string::npos)
        return LanguageType::TC;
    for (const char* region : {"_tw", "_hk", "_mo"})
        if (l.find(region) != std::string::npos)
            return LanguageType::TC;
    return LanguageType::CN;
}

std::string LanguageMgr::SystemLocale() {
    // Only the first, most preferred entry is used. Its strings are copied before the list is
    // freed, as they belong to it.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string out;
        if (locales[0].language) {
            out = locales[0].language;
            if (locales[0].country)
                out += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
        if (!out.empty())
            return out;
    }
    // The usual POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. An empty
    // variable counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v)
            return v;
    return {};
}

std::optional<LanguageMgr::LanguageType> LanguageMgr::ParseLanguage(std::string_view name) {
    // Case is ignored. "auto" is not accepted and gives nullopt like any unknown name.
    std::string l = Lower(name);
    if (l == "cn")
        return LanguageType::CN;
    if (l == "tc")
        return LanguageType::TC;
    if (l == "en")
        return LanguageType::EN;
    return std::nullopt;
}

}  // namespace Game
