/*
 * Finds one font file and hands out cached TTF_Font objects opened from it. Get is the main path:
 * it looks in the cache, then Resolve settles the file once, from the override path or by Match
 * and Covers through fontconfig, and EnsureTtf starts SDL_ttf. They share the single State from
 * S(). SetFontPath clears the choice and the cache, so the next request resolves again.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// faceIndex goes with resolved, because a collection file holds several faces. Both maps are keyed
// by pixel size, outline and bold.
struct State {
    std::filesystem::path overridePath;
    std::filesystem::path resolved;
    int faceIndex = 0;
    bool resolvedOnce = false;
    bool ttfReady = false;
    bool ttfFailed = false;
    std::map<std::tuple<int, int, bool>, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    std::map<std::tuple<int, int, bool>, bool> failed;  // one error per size
};

State& S() {
    static State s;
    return s;
}

// Runs once until SetFontPath resets the flag, so a failed search is neither repeated nor logged
// again.
void Resolve() {
    State& s = S();
    if (s.resolvedOnce)
        return;
    s.resolvedOnce = true;
    s.faceIndex = 0;
    if (!s.overridePath.empty()) {
        std::error_code ec;
        // The error_code overload does not throw; a path that cannot be examined just counts as
        // missing.
        if (std::filesystem::is_regular_file(s.overridePath, ec)) {
            s.resolved = s.overridePath;
            return;
        }
        Log::Error("font " + s.overridePath.string() + " not found; using the system's Chinese font");
    }
    // ":lang=zh" alone may match a Latin font; ask for the regional variants, which only CJK fonts cover.
    for (const char* pattern : {":lang=zh-cn", ":lang=zh-tw", ":lang=zh"}) {
        s.resolved = FontLibrary::Match(pattern, &s.faceIndex);
        if (!s.resolved.empty() && FontLibrary::Covers(s.resolved, s.faceIndex, U"中體"))
            break;
    }
    if (s.resolved.empty())
        Log::Error("no font for Chinese found through fontconfig (:lang=zh); text will not be drawn");
}

bool EnsureTtf() {
    State& s = S();
    if (s.ttfReady)
        return true;
    // A failed start is remembered until Shutdown, so the error is not logged for each request.
    if (s.ttfFailed)
        return false;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        s.ttfFailed = true;
        Log::Error(std::string("text library failed to start: ") + TTF_GetError());
        return false;
    }
    s.ttfReady = true;
    return true;
}

}  // namespace

std::filesystem::path FontLibrary::Match(const std::string& pattern, int* faceIndex) {
    if (!FcInit())
        return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat)
        return {};
    // fontconfig needs both substitutions before sorting: they apply the configured rules and fill
    // in unset properties.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    // The best match by fontconfig's own ranking can be a Latin-only family that it prefers; take
    // the best ranked font that really has Latin, simplified and traditional glyphs.
    static constexpr FcChar32 kProbes[] = {U'A', U'中', U'体', U'體', U'開'};
    std::filesystem::path out;
    FcResult result = FcResultNoMatch;
    if (FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result)) {
        for (int i = 0; i < set->nfont && out.empty(); ++i) {
            FcPattern* font = set->fonts[i];
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars)
                continue;
            bool covers = true;
            for (FcChar32 c : kProbes)
                covers = covers && FcCharSetHasChar(chars, c);
            FcChar8* file = nullptr;
            if (!covers || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
                continue;
            // Copied here because file points into the set destroyed below.
            out = reinterpret_cast<const char*>(file);
            int index = 0;
            if (faceIndex)
                *faceIndex = FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pat);
    return out;
}

bool FontLibrary::Covers(const std::filesystem::path& file, int faceIndex, std::u32string_view text) {
    FcBlanks* blanks = nullptr;
    int count = 0;
    FcPattern* pat =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), faceIndex, blanks, &count);
    if (!pat)
        return false;
    FcCharSet* chars = nullptr;
    bool all = FcPatternGetCharSet(pat, FC_CHARSET, 0, &chars) == FcResultMatch && chars;
    // Once all is false FcCharSetHasChar is skipped, so a null chars is never used. Empty text
    // gives true if the file has a character set.
    for (char32_t c : text)
        all = all && FcCharSetHasChar(chars, static_cast<FcChar32>(c));
    FcPatternDestroy(pat);
    return all;
}

// Closing the fonts makes pointers from earlier Get calls invalid; callers must ask again.
void FontLibrary::SetFontPath(std::filesystem::path path) {
    State& s = S();
    s.fonts.clear();
    s.failed.clear();
    s.overridePath = std::move(path);
    s.resolved.clear();
    s.resolvedOnce = false;
}

std::filesystem::path FontLibrary::FontPath() {
    Resolve();
    return S().resolved;
}

TTF_Font* FontLibrary::Get(int pixelSize, int outline, bool bold) {
    // Clamped before the key is built, so sizes 0 and 1 share one entry and 600 becomes 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    State& s = S();
    auto key = std::make_tuple(pixelSize, outline, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end())
        return it->second.get();
    Resolve();
    // The order matters: SDL_ttf is started only when there is a file and this key has not failed
    // before.
    if (s.resolved.empty() || s.failed.count(key) || !EnsureTtf())
        return nullptr;
    TTF_Font* f = TTF_OpenFontIndex(s.resolved.string().c_str(), pixelSize, s.faceIndex);
    if (!f) {
        s.failed[key] = true;
        Log::Error("font " + s.resolved.string() + " failed to open: " + TTF_GetError());
        return nullptr;
    }
    // Outline and style are settings of the TTF_Font itself, so each combination needs its own
    // object.
    TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (bold)
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    s.fonts[key].reset(f);
    return f;
}

void FontLibrary::Shutdown() {
    State& s = S();
    // Fonts must close before TTF_Quit ends the library. resolved stays, so a later Get reopens
    // from the same file without a search.
    s.fonts.clear();
    s.failed.clear();
    if (s.ttfReady && TTF_WasInit())
        TTF_Quit();
    s.ttfReady = false;
    s.ttfFailed = false;
}

bool FontLibrary::HasFace(std::string_view name) {
    // The name is compared first, so another name does not start a font search.
    return name == kFaceName && !FontPath().empty();
}

}  // namespace engine
