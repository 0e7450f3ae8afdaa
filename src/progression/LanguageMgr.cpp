#include "progression/LanguageMgr.h"

#include <SDL_locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/events/EventManager.h"
#include "tables/TableManager.h"
#include "world/LoaderAssetMgr.h"

namespace Game {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

void LanguageMgr::InjectFields(Injection::Injector& injector) {
    tableMgr = injector.Get<TableManager>();
    loaderAssetMgr = injector.Get<LoaderAssetMgr>();
}

void LanguageMgr::Dispose() {
    tableMgr = nullptr;
    loaderAssetMgr = nullptr;
}

void LanguageMgr::ChangeType(LanguageType type) {
    nowType = type;
    EventManager::LanguageChangeEvent.BroadCastEvent();
}

void LanguageMgr::ChangeDefaultLanguage() {
    ChangeType(forced ? *forced : FromLocale(SystemLocale()));
}

std::string LanguageMgr::GetLanguage(int /*textId*/) {
    return {};
}

LanguageMgr::LanguageType LanguageMgr::FromLocale(std::string_view locale) {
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
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v)
            return v;
    return {};
}

std::optional<LanguageMgr::LanguageType> LanguageMgr::ParseLanguage(std::string_view name) {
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
