/*
 * Tests colour and sprite markup, first as parsed runs and then as measured and drawn blocks. A
 * run holds text or a sprite name plus an optional colour, and the parser table compares whole
 * lists of runs. The layout tests set a tagged string against its plain twin in the same style,
 * which keeps them free of a font's real sizes. The colour tests read single pixels from the
 * rendered surface as 32-bit words with alpha on top, then red, green and blue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/SpritePixels.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::Color;
using engine::RichRun;

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
// The 80 in #00FF0080 is 128 in decimal, so the alpha has to come out as 128/255 and not as 0.5.
constexpr Color kHalfGreen{0.f, 1.f, 0.f, 128.f / 255.f};

// Builds a text run with an empty sprite name. Leaving out the colour gives nullopt, which is what
// the cases below expect for text outside a colour tag.
RichRun T(std::string text, std::optional<Color> c = std::nullopt) {
    return {std::move(text), c, {}};
}
// The counterpart for sprites: the text stays empty and the colour is the one of the tag around
// the sprite, if there is one.
RichRun S(std::string sprite, std::optional<Color> c = std::nullopt) {
    return {{}, c, std::move(sprite)};
}

struct ParseCase {
    const char* text;
    std::vector<RichRun> runs;
};

TEST(RichText, TagsSplitTheTextAndAnythingElseStaysText) {
    // Colours nest, so closing the inner tag brings back the outer one: r, g, r comes out red,
    // half green, red. A tag left open lasts to the end of the text. Tag names ignore case, and
    // values may be quoted. A rejected tag joins the text around it in one run, so
    // "<color=#GG0000>x</color>" stays whole, including the closing tag that now has nothing to
    // close.
    std::vector<ParseCase> cases{
        {"plain", {T("plain")}},
        {"", {}},
        {"a<color=#FF0000>b</color>c", {T("a"), T("b", kRed), T("c")}},
        {"<COLOR=#ff0000>b</Color>", {T("b", kRed)}},
        {"<color=#FF0000>r<color=#00FF0080>g</color>r</color>",
         {T("r", kRed), T("g", kHalfGreen), T("r", kRed)}},
        {"<color=#0000FF>to the end", {T("to the end", kBlue)}},
        {"<color=\"#0000FF\">q", {T("q", kBlue)}},
        // Malformed or unknown tags print as they are.
        {"<color=#GG0000>x</color>", {T("<color=#GG0000>x</color>")}},
        {"<color=red>x", {T("<color=red>x")}},
        {"<color=#FF00>x", {T("<color=#FF00>x")}},
        {"</color>x", {T("</color>x")}},
        {"a < b > c", {T("a < b > c")}},
        {"x<", {T("x<")}},
        {"<<color=#FF0000>y", {T("<"), T("y", kRed)}},
        {"<b>bold</b>", {T("<b>bold</b>")}},
        {"<color=#FF0000", {T("<color=#FF0000")}},
        // Sprites, with or without quotes, keep the colour around them.
        {"coin <sprite name=\"Icon/icon_ui_coin\"> 100", {T("coin "), S("Icon/icon_ui_coin"), T(" 100")}},
        {"<sprite name=Icon/icon_ui_coin>", {S("Icon/icon_ui_coin")}},
        {"<color=#FF0000><sprite name='Icon/x'>!</color>", {S("Icon/x", kRed), T("!", kRed)}},
        {"<sprite name=\"\">", {T("<sprite name=\"\">")}},
        {"<sprite>", {T("<sprite>")}},
        {"<sprite=1>", {T("<sprite=1>")}},
        {"<spritename=\"a/b\">", {T("<spritename=\"a/b\">")}},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(engine::ParseRichText(c.text), c.runs) << c.text;
}

TEST(RichText, HexColours) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // A colour is '#' and then exactly 6 or 8 hex digits in either case. "#FF000" has 5 and
    // "#FF00000" has 7, so both give nullopt, as does a missing '#'. Six digits mean an alpha of
    // 1.
    for (Case c : {Case{"#FF0000", kRed},
                   {"#00ff0080", kHalfGreen},
                   {"FF0000", std::nullopt},
                   {"#FF000", std::nullopt},
                   {"#FF00000", std::nullopt},
                   {"#XYZXYZ", std::nullopt},
                   {"", std::nullopt}})
        EXPECT_EQ(engine::ParseHexColor(c.text), c.color) << c.text;
}

// The shared style for rich text at 40 pixels. The default wrap of 0 leaves lines unlimited, so
// widths can be compared directly.
engine::TextRenderStyle Rich(int wrap = 0) {
    engine::TextRenderStyle s;
    s.pixelSize = 40;
    s.rich = true;
    s.wrapWidth = wrap;
    return s;
}

// There is no bounds check, so x and y must lie inside the surface. Pitch counts bytes, which is
// why the row offset is added before the cast to 32-bit words.
uint32_t Pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

TEST(RichText, TagsTakeNoRoomButSpritesDo) {
    engine::LogCapture log;
    auto plain = engine::MeasureText("abcd", Rich());
    auto tagged = engine::MeasureText("ab<color=#FF0000>cd</color>", Rich());
    ASSERT_GT(plain.width, 0);
    // The tag splits the text into "ab" and "cd", and laying out two runs may shift the total by a
    // pixel or two against the unbroken word.
    EXPECT_NEAR(tagged.width, plain.width, 2);
    EXPECT_EQ(tagged.height, plain.height);

    engine::TextRenderStyle off = Rich();
    off.rich = false;
    // With rich off the markup is measured as ordinary characters, 27 of them instead of 4, so the
    // width must far more than double.
    EXPECT_GT(engine::MeasureText("ab<color=#FF0000>cd</color>", off).width, plain.width * 2);

    auto withSprite = engine::MeasureText("ab<sprite name=\"Icon/icon_ui_coin\">cd", Rich());
    int gap = withSprite.width - plain.width;
    EXPECT_GT(gap, plain.height / 2);  // about one glyph height, the coin being round
    EXPECT_LT(gap, plain.height * 2);
    EXPECT_EQ(withSprite.height, plain.height);

    // An unknown sprite keeps its place (and shows the missing-art checker), logged once.
    engine::SpritePixels::Clear();
    auto unknown = engine::MeasureText("ab<sprite name=\"Icon/no_such\">cd", Rich());
    // The placeholder is 0.9 of the line height wide: for a line of 50 pixels the gap is about 45,
    // within 3 pixels.
    EXPECT_NEAR(unknown.width - plain.width, plain.height * 0.9, 3);
    EXPECT_NE(engine::RenderText("ab<sprite name=\"Icon/no_such\">cd", Rich()), nullptr);
    // Measuring twice over the same name, once alone and once for drawing, must still leave a
    // single message.
    EXPECT_EQ(log.Count("no_such"), 1);
}

TEST(RichText, WrapsLikePlainTextAndDropsTheBreakingSpace) {
    const char* words = "aaa bbb ccc ddd";
    int one = engine::MeasureText("aaa bbb", Rich()).width;
    // The limit is the width of "aaa bbb" plus 2 pixels, so the four words are expected to fall
    // into two lines of two. The tagged version has its tag boundaries at the same places as the
    // words, and must break alike.
    auto plain = engine::MeasureText(words, Rich(one + 2));
    auto tagged =
        engine::MeasureText("<color=#FF0000>aaa bbb</color> ccc <color=#0000FF>ddd</color>", Rich(one + 2));
    EXPECT_EQ(plain.lines, 2);
    EXPECT_EQ(tagged.lines, 2);
    EXPECT_NEAR(tagged.width, plain.width, 2);
    // The lines are "a", "b" and the empty one after the last newline. A trailing break counts
    // although nothing but a closed tag comes before it and no text follows.
    EXPECT_EQ(engine::MeasureText("<color=#FF0000>a\nb</color>\n", Rich()).lines, 3);
}

TEST(RichText, ColourTagsAndTheGradientColourTheGlyphs) {
    // Opaque pixels of a bold block, split into a red and a blue half by the tags.
    engine::TextRenderStyle s = Rich();
    s.pixelSize = 64;
    s.bold = true;
    auto surf = engine::RenderText("<color=#FF0000>██</color><color=#0000FF>██</color>", s);
    ASSERT_NE(surf, nullptr);
    int y = surf->h / 2;
    // A quarter and three quarters of the width lie well inside the red and the blue half, away
    // from the seam between them. The mask below drops alpha, so the colours are compared alone.
    uint32_t left = Pixel(surf.get(), surf->w / 4, y), right = Pixel(surf.get(), surf->w * 3 / 4, y);
    EXPECT_EQ(left & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(right & 0xFFFFFFu, 0x0000FFu);

    // A white-to-black gradient: rows get darker downwards.
    engine::TextRenderStyle g = s;
    g.gradient = true;
    g.gradientTop = Color::White();
    g.gradientBottom = Color::Black();
    auto grad = engine::RenderText("█", g);
    ASSERT_NE(grad, nullptr);
    int top = -1, bottom = -1;
    int x = grad->w / 2;
    // Finds the first and last fully opaque row of the middle column, passing over padding and
    // soft edges. If nothing is opaque both stay at -1, and the ASSERT_LT below stops the test
    // before a row of -1 is read.
    for (int row = 0; row < grad->h; ++row)
        if ((Pixel(grad.get(), x, row) >> 24) == 255) {
            if (top < 0)
                top = row;
            bottom = row;
        }
    ASSERT_LT(top, bottom);
    // The gradient runs through greys, so the red channel is enough to measure how dark a row is.
    auto red = [&](int row) { return static_cast<int>((Pixel(grad.get(), x, row) >> 16) & 0xFF); };
    EXPECT_GT(red(top), red(bottom) + 60);
}

TEST(RichText, MalformedMarkupNeverBreaksLayout) {
    for (const char* text : {"<", ">", "<<<>>>", "<color=#FF0000><color=#00FF00>", "</color></color>",
                             "<sprite name=", "<sprite name=\"Icon/x", "\xff<color=#FF0000>\xfe",
                             "<color=#FF0000>\n\n</color>"}) {
        auto m = engine::MeasureText(text, Rich(50));
        auto s = engine::RenderText(text, Rich(50));
        // A null surface is accepted here, for markup that leaves nothing to draw. When there is a
        // surface, its size must match the measured one to the pixel, since callers place text by
        // the measurement.
        if (s) {
            EXPECT_EQ(s->w, m.width) << text;
            EXPECT_EQ(s->h, m.height) << text;
        }
    }
}

}  // namespace
