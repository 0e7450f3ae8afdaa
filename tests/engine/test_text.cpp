/*
 * Tests text from font lookup through wrapping and measuring to drawn pixels. FontLibrary is used
 * through static calls, so the test that sets a bad font path puts the empty path back before it
 * ends. Script coverage is checked twice: SDL_ttf is asked for the glyphs, then opaque pixels are
 * counted in the rendered surface. Wrap limits are measured at run time with the same font that
 * does the wrapping, so the expected lines do not rest on one font's metrics.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

namespace {

using engine::FontLibrary;
using engine::TextRenderStyle;

// Reads the surface as 32-bit pixels with alpha in the top byte, so it suits that layout alone.
// Rows are reached through pitch because SDL may pad them beyond w * 4 bytes. An alpha of 129
// counts, 128 does not.
int OpaquePixels(SDL_Surface* s) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            n += (row[x] >> 24) > 128;
    }
    return n;
}

struct ScriptCase {
    const char* name;
    const char* text;
    std::vector<char32_t> codePoints;
};

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Scripts, TheSystemFontHasTheGlyphsAndDrawsThem) {
    const ScriptCase& c = GetParam();
    ASSERT_FALSE(FontLibrary::FontPath().empty()) << "no font matched :lang=zh";
    TTF_Font* font = FontLibrary::Get(48);
    ASSERT_NE(font, nullptr);
    // EXPECT rather than ASSERT, so a single run names all the missing code points of a script.
    for (char32_t cp : c.codePoints)
        EXPECT_NE(TTF_GlyphIsProvided32(font, cp), 0) << "U+" << std::hex << static_cast<uint32_t>(cp);
    TextRenderStyle style;
    style.pixelSize = 48;
    engine::SurfacePtr s = engine::RenderText(c.text, style);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 40);
    EXPECT_GT(OpaquePixels(s.get()), 50);
}

INSTANTIATE_TEST_SUITE_P(Text, Scripts,
                         ::testing::Values(ScriptCase{"Simplified", "中文", {U'中', U'文', U'开', U'始'}},
                                           ScriptCase{"Traditional", "繁體", {U'繁', U'體', U'開', U'廣'}},
                                           ScriptCase{"Latin", "English", {U'E', U'n', U'g', U'?'}}),
                         [](const auto& info) { return info.param.name; });

TEST(TextLayout, WrapsLatinAtSpacesAndChineseBetweenCharacters) {
    TTF_Font* font = FontLibrary::Get(32);
    ASSERT_NE(font, nullptr);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "aaa bbb", &w, &h);
    // Two pixels of slack let "aaa bbb" fit while " ccc" does not. The break falls on the second
    // space, which ends up in neither line.
    auto lines = engine::WrapText(font, "aaa bbb ccc", w + 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"aaa bbb", "ccc"}));

    TTF_SizeUTF8(font, "开始游戏", &w, &h);
    lines = engine::WrapText(font, "开始游戏吧，勇士", w + 2);
    // The comma stays with the character before it rather than starting a line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "开始游戏");
    EXPECT_EQ(lines[1], "吧，勇士");

    // A limit of 0 turns width wrapping off and leaves the newlines to split the text. "\r\n" is
    // one break without a stray "\r", and the empty line between the two newlines is kept.
    EXPECT_EQ(engine::WrapText(font, "one\ntwo\r\n\nthree", 0),
              (std::vector<std::string>{"one", "two", "", "three"}));
    // A word longer than the line is cut rather than overflowing.
    TTF_SizeUTF8(font, "WWW", &w, &h);
    int limit = w + 1;
    lines = engine::WrapText(font, "WWWWWWWWWW", limit);
    // Three letters fit the limit, so ten are cut as 3 + 3 + 3 + 1.
    EXPECT_EQ(lines.size(), 4u);
    for (const auto& line : lines) {
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        EXPECT_LE(w, limit) << line;
    }
}

TEST(TextLayout, OutlineAndLinesGrowTheBlock) {
    TextRenderStyle plain;
    plain.pixelSize = 40;
    auto a = engine::MeasureText("Level up", plain);
    TextRenderStyle outlined = plain;
    outlined.outline = 3;
    auto b = engine::MeasureText("Level up", outlined);
    // An outline of 3 is added on both sides, so each dimension grows by 2 * 3.
    EXPECT_EQ(b.width, a.width + 6);
    EXPECT_EQ(b.height, a.height + 6);
    auto two = engine::MeasureText("Level\nup", plain);
    EXPECT_EQ(two.lines, 2);
    EXPECT_GT(two.height, a.height);
    EXPECT_LT(two.width, a.width);
    EXPECT_EQ(engine::MeasureText("", plain).lines, 0);

    // The outline is drawn in its own colour around the fill.
    outlined.color = engine::Color::White();
    outlined.outlineColor = engine::Color::Black();
    auto s = engine::RenderText("O", outlined);
    ASSERT_NE(s, nullptr);
    bool dark = false, light = false;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Skipping pixels that are not nearly solid keeps blended edges from passing for fill
            // or outline. Both colours are grey, so the lowest channel alone tells them apart.
            if ((row[x] >> 24) < 250)
                continue;
            dark = dark || (row[x] & 0xFF) < 20;
            light = light || (row[x] & 0xFF) > 235;
        }
    }
    EXPECT_TRUE(dark);
    EXPECT_TRUE(light);
}

TEST(TextLayout, MalformedUtf8DoesNotBreakLayout) {
    std::string bad = "ok\xC3(\xFF";
    size_t i = 0;
    std::vector<char32_t> cps;
    // NextCodePoint moves i forward itself; if it failed to on a bad byte, this loop would not
    // end.
    while (i < bad.size())
        cps.push_back(engine::NextCodePoint(bad, i));
    // 0xC3 opens a two-byte sequence that '(' cannot continue, so it alone becomes U+FFFD and '('
    // is still read as itself. 0xFF never occurs in valid UTF-8 and is replaced too.
    EXPECT_EQ(cps, (std::vector<char32_t>{U'o', U'k', 0xFFFD, U'(', 0xFFFD}));
    TextRenderStyle style;
    EXPECT_GT(engine::MeasureText(bad, style).width, 0);
}

TEST(FontLibrary, MissingFontFileFallsBackToTheSystemFont) {
    engine::LogCapture log;
    FontLibrary::SetFontPath("/nonexistent/font.ttf");
    EXPECT_NE(FontLibrary::Get(24), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/font.ttf"));
    // An empty path returns the library to the system match, so later tests do not inherit the
    // missing file.
    FontLibrary::SetFontPath({});
    EXPECT_EQ(FontLibrary::FontPath(), FontLibrary::Match(":lang=zh"));
}

TEST(UiText, PreferredSizeIsMeasurableHeadless) {
    engine::Text t;
    t.text = "Emberwake 余烬";
    t.fontSize = 48;
    auto size = t.PreferredSize();
    EXPECT_GT(size.x, 100.f);
    EXPECT_GT(size.y, 40.f);
    // At 60% of its natural width the text has to take another line, so it gets taller while
    // staying within the limit, give or take a pixel.
    auto wrapped = t.PreferredSize(size.x * 0.6f);
    EXPECT_GT(wrapped.y, size.y);
    EXPECT_LE(wrapped.x, size.x * 0.6f + 1.f);
}

}  // namespace
