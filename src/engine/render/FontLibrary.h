#pragma once

#include <filesystem>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The one font face the game uses, opened at the sizes asked for. By default the face is the one
// fontconfig matches for Chinese (":lang=zh"), which also covers traditional Chinese and Latin; the
// game may point it at another file from its settings. Works without a window or renderer, so
// headless runs can measure text.
class FontLibrary {
  public:
    // The asset name the game knows the face by.
    static constexpr const char* kFaceName = "TC SDF";
    // Whether `name` is the face's asset name and a font file was found for it.
    static bool HasFace(std::string_view name);
    // An empty path goes back to the fontconfig match. Fonts opened so far are closed.
    static void SetFontPath(std::filesystem::path path);
    // The file in use (empty when none was found; that was logged once).
    static std::filesystem::path FontPath();
    // The face at `pixelSize` with `outline` pixels of outline (0 = none); null if there is no font.
    // Owned by the library.
    static TTF_Font* Get(int pixelSize, int outline = 0, bool bold = false);
    // Closes every font and shuts the text library down (tests; the process end does it otherwise).
    static void Shutdown();

    // Whether the font file has a glyph for every code point of `text`.
    static bool Covers(const std::filesystem::path& file, int faceIndex, std::u32string_view text);
    // The best fontconfig match for a pattern such as ":lang=zh" that has Latin, simplified and
    // traditional Chinese glyphs; empty if none has.
    static std::filesystem::path Match(const std::string& pattern, int* faceIndex = nullptr);
};

}  // namespace engine
