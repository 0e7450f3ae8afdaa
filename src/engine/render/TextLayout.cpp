/*
 * Lays out UTF-8 text in pixels and draws it on the CPU into an ARGB8888 surface. MeasureText and
 * RenderText both get fonts from FontsFor and run the same Layout, so a measured size agrees with
 * the surface made for the same text and style. Layout sends plain text through WrapText and
 * tagged text through RichLines, and either way ends up with lines of measured pieces. RenderText
 * walks those lines in three passes, and DrawGlyphs and DrawSprite lay each piece over the surface
 * with BlendOver.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/SpritePixels.h"

namespace engine {
namespace {

// The ranges include full-width punctuation and the ideographic space U+3000, so Units treats that
// space as a character and not as a gap to break at.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Units glues these to the unit before them, which keeps a wrapped line from starting with one,
// unless it follows a space or HardSplit cuts there.
bool IsClosingPunct(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'；':
        case U'：':
        case U'」':
        case U'』':
        case U'）':
        case U'》':
        case U'…':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
            return true;
        default:
            return false;
    }
}

// Measures the string as a whole, because kerning makes it differ from the sum of its characters.
// A string that cannot be measured counts as 0 wide and so fits on any line.
int Width(TTF_Font* font, const std::string& s) {
    if (s.empty())
        return 0;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

struct Unit {
    std::string text;
    bool space = false;
};

// Words, single CJK characters (with closing punctuation attached) and runs of spaces.
std::vector<Unit> Units(std::string_view para) {
    std::vector<Unit> out;
    size_t i = 0;
    while (i < para.size()) {
        size_t start = i;
        char32_t c = NextCodePoint(para, i);
        std::string piece(para.substr(start, i - start));
        bool space = c == U' ' || c == U'\t';
        // This test must come before the CJK one: full-width marks are in the CJK ranges too and
        // would start units of their own. "你好，a" gives "你", "好，" and "a".
        if (!out.empty() && IsClosingPunct(c) && !out.back().space) {
            out.back().text += piece;
            continue;
        }
        bool cjk = IsCjk(c);
        // Spaces join only spaces and letters only letters, so a unit is never a mix of the two.
        if (!out.empty() && !cjk && out.back().space == space && !out.back().text.empty()) {
            // Extend a word or a run of spaces, unless the previous unit was a CJK character.
            size_t j = 0;
            char32_t last = 0;
            const std::string& prev = out.back().text;
            while (j < prev.size())
                last = NextCodePoint(prev, j);
            if (!IsCjk(last)) {
                out.back().text += piece;
                continue;
            }
        }
        out.push_back({std::move(piece), space});
    }
    return out;
}

// Cuts a unit wider than the line into pieces that fit (at least one code point each).
std::vector<std::string> HardSplit(TTF_Font* font, const std::string& word, int wrapWidth) {
    // Each code point is measured together with the piece so far. With glyphs 10 wide and a
    // wrapWidth of 25, "abcde" becomes "ab", "cd", "e". The check for an empty `cur` lets a glyph
    // wider than the line through as its own piece.
    std::vector<std::string> out;
    std::string cur;
    size_t i = 0;
    while (i < word.size()) {
        size_t start = i;
        NextCodePoint(word, i);
        std::string next = cur + word.substr(start, i - start);
        if (!cur.empty() && Width(font, next) > wrapWidth) {
            out.push_back(cur);
            cur = word.substr(start, i - start);
        } else {
            cur = std::move(next);
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

void WrapParagraph(TTF_Font* font, std::string_view para, int wrapWidth, std::vector<std::string>& lines) {
    // A paragraph that fits keeps its leading and trailing spaces, while the wrapping below drops
    // them. An empty paragraph still adds one empty line.
    if (wrapWidth <= 0 || Width(font, std::string(para)) <= wrapWidth) {
        lines.emplace_back(para);
        return;
    }
    std::string line;
    std::string spaces;
    for (Unit& u : Units(para)) {
        if (u.space) {
            if (!line.empty())
                spaces += u.text;
            continue;
        }
        // Spaces wait in `spaces` until a word follows on the same line, so those at a break or at
        // the end vanish. An empty line has no waiting spaces, and the candidate is then just the
        // unit.
        std::string candidate = line + spaces + u.text;
        if (line.empty() ? Width(font, u.text) <= wrapWidth : Width(font, candidate) <= wrapWidth) {
            line = std::move(candidate);
            spaces.clear();
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line.clear();
        spaces.clear();
        if (Width(font, u.text) <= wrapWidth) {
            line = u.text;
            continue;
        }
        auto pieces = HardSplit(font, u.text, wrapWidth);
        // All pieces but the last are full lines; the last stays open so that the next words can
        // share its line.
        for (size_t k = 0; k + 1 < pieces.size(); ++k)
            lines.push_back(pieces[k]);
        line = pieces.empty() ? std::string() : pieces.back();
    }
    // Pushed even when empty, so a paragraph of nothing but spaces still takes up a line.
    lines.push_back(line);
}

struct Fonts {
    TTF_Font* fill = nullptr;
    TTF_Font* outline = nullptr;
};

// A null `fill` makes the callers give up, while a null `outline` only skips the outline pass.
Fonts FontsFor(const TextRenderStyle& style) {
    Fonts f;
    f.fill = FontLibrary::Get(style.pixelSize, 0, style.bold);
    if (f.fill && style.outline > 0)
        f.outline = FontLibrary::Get(style.pixelSize, style.outline, style.bold);
    return f;
}

// One drawn piece of a line: characters in one colour, or an inline sprite.
struct Piece {
    std::string text;
    // Empty means the style's colour, resolved at drawing time.
    std::optional<Color> color;
    // Non-empty marks the piece as a sprite, and `text` is then left empty.
    std::string sprite;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // content only, without the outline padding
};

struct Block {
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
    // Distance from the top of one line to the top of the next.
    int lineSkip = 0;
    int pad = 0;
    int shadowX = 0, shadowY = 0;
};

// Inline sprites stand as tall as the glyphs, keeping their own proportions.
int SpriteHeight(TTF_Font* fill) {
    return std::max(1, static_cast<int>(std::lround(TTF_FontHeight(fill) * 0.9)));
}

int SpriteWidth(TTF_Font* fill, const std::string& ref) {
    int h = SpriteHeight(fill);
    const SpriteImage* img = SpritePixels::Find(ref);
    // Without a usable image the sprite takes a square. Otherwise a height of 36 and a reference
    // size of 200 by 100 give a width of 72.
    if (!img || img->referenceHeight <= 0.f)
        return h;
    return std::max(1, static_cast<int>(std::lround(h * img->referenceWidth / img->referenceHeight)));
}

// Lines of pieces from marked-up text, broken greedily at `wrapWidth` (0: only at '\n').
std::vector<Line> RichLines(TTF_Font* fill, std::string_view text, int wrapWidth) {
    std::vector<Line> lines(1);
    auto lineOf = [&]() -> Line& { return lines.back(); };
    // Spaces never cause a break; they may hang past the edge until the next word does. With a
    // wrapWidth of 100, "hello" (60), a space (10) and "world" (55) come to 125, so the space is
    // cut, the line shrinks to 60 and "world" opens a new one.
    auto place = [&](Piece piece, bool space) {
        Line& line = lineOf();
        if (space && line.pieces.empty())
            return;  // a line never starts with the space it broke at
        if (!space && wrapWidth > 0 && !line.pieces.empty() && line.width + piece.width > wrapWidth) {
            // The spaces before the break go with it.
            Piece& last = line.pieces.back();
            if (last.sprite.empty()) {
                size_t end = last.text.find_last_not_of(" \t");
                last.text.resize(end == std::string::npos ? 0 : end + 1);
                line.width -= last.width;
                // The piece may hold several joined units, so its old width is taken off whole and
                // the shortened text measured afresh.
                last.width = Width(fill, last.text);
                line.width += last.width;
                if (last.text.empty())
                    line.pieces.pop_back();
            }
            lines.emplace_back();
        }
        Line& target = lineOf();
        // Neighbouring characters of one colour draw as one string, for the font's spacing.
        if (!target.pieces.empty() && piece.sprite.empty() && target.pieces.back().sprite.empty() &&
            target.pieces.back().color == piece.color) {
            // The joined string replaces the old width instead of adding to it, which keeps
            // line.width equal to the sum of its pieces.
            Piece& back = target.pieces.back();
            target.width -= back.width;
            back.text += piece.text;
            back.width = Width(fill, back.text);
            target.width += back.width;
            return;
        }
        target.width += piece.width;
        target.pieces.push_back(std::move(piece));
    };
    for (RichRun& run : ParseRichText(text)) {
        if (run.IsSprite()) {
            place({{}, run.color, run.sprite, SpriteWidth(fill, run.sprite)}, false);
            continue;
        }
        std::string_view rest = run.text;
        while (true) {
            size_t nl = rest.find('\n');
            std::string_view para = rest.substr(0, nl);
            for (Unit& u : Units(para))
                place({u.text, run.color, {}, Width(fill, u.text)}, u.space);
            if (nl == std::string_view::npos)
                break;
            // Only a newline opens a line here. A run that ends without one leaves its line open,
            // and the next run continues on it.
            lines.emplace_back();
            rest = rest.substr(nl + 1);
        }
    }
    return lines;
}

Block Layout(TTF_Font* fill, std::string_view text, const TextRenderStyle& style) {
    Block b;
    b.pad = std::max(0, style.outline);
    // The outline takes room on both sides: a wrapWidth of 200 with an outline of 3 leaves 194 for
    // the text. The minimum of 1 matters because 0 would switch wrapping off.
    int wrap = style.wrapWidth > 0 ? std::max(1, style.wrapWidth - 2 * b.pad) : 0;
    if (style.rich && MayHaveRichTags(text)) {
        b.lines = RichLines(fill, text, wrap);
    } else {
        for (auto& l : WrapText(fill, text, wrap)) {
            Line line;
            line.width = Width(fill, l);
            // An empty line keeps its entry without pieces, so it adds to the height but not to
            // the width.
            if (!l.empty())
                line.pieces.push_back({l, std::nullopt, {}, line.width});
            b.lines.push_back(std::move(line));
        }
    }
    if (style.shadow) {
        b.shadowX = style.shadowX;
        b.shadowY = style.shadowY;
    }
    b.lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(fill) * style.lineSpacing)));
    for (const auto& l : b.lines)
        if (!l.pieces.empty())
            b.width = std::max(b.width, l.width + 2 * b.pad + std::abs(b.shadowX));
    if (!b.lines.empty())
        b.height = TTF_FontHeight(fill) + 2 * b.pad + static_cast<int>(b.lines.size() - 1) * b.lineSkip +
                   std::abs(b.shadowY);
    return b;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v * 255.f), 0L, 255L));
}

// Straight-alpha "over" of src onto dst at (x, y); both ARGB8888.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    SurfacePtr conv;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        conv.reset(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!conv)
            return;
        src = conv.get();
    }
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h)
            continue;
        // Rows are found by pitch, which is in bytes and may be larger than the width times four.
        auto* srow =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w)
                continue;
            uint32_t s = srow[sx];
            uint32_t sa = s >> 24;
            // Skipping clear source pixels also keeps `oa` above zero for the division below.
            if (sa == 0)
                continue;
            uint32_t d = drow[dx];
            uint32_t da = d >> 24;
            if (sa == 255 || da == 0) {
                drow[dx] = s;
                continue;
            }
            // White with alpha 128 over opaque black gives fsa 0.502, fda 0.498 and oa 1, so each
            // colour channel becomes 128.
            float fsa = sa / 255.f;
            float fda = da / 255.f * (1.f - fsa);
            float oa = fsa + fda;
            auto ch = [&](int shift) {
                float sc = ((s >> shift) & 0xFF) / 255.f;
                float dc = ((d >> shift) & 0xFF) / 255.f;
                return static_cast<uint32_t>(ToByte((sc * fsa + dc * fda) / oa));
            };
            drow[dx] = (static_cast<uint32_t>(ToByte(oa)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Glyphs of `text` drawn in white, then coloured row by row (t = 0 at the top of the glyph box, 1 at
// the bottom; the colour's alpha scales the coverage) and laid over `dst` at (x, y).
template <class ColorAt>
void DrawGlyphs(SDL_Surface* dst, TTF_Font* font, const std::string& text, int x, int y, ColorAt colorAt) {
    if (text.empty())
        return;
    SurfacePtr g(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!g)
        return;
    if (g->format->format != SDL_PIXELFORMAT_ARGB8888) {
        g.reset(SDL_ConvertSurfaceFormat(g.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!g)
            return;
    }
    for (int sy = 0; sy < g->h; ++sy) {
        // A surface of one row uses t = 0, which avoids dividing by zero. With 41 rows, row 10
        // gets t = 0.25.
        Color c = colorAt(g->h > 1 ? static_cast<float>(sy) / static_cast<float>(g->h - 1) : 0.f);
        uint32_t rgb = (static_cast<uint32_t>(ToByte(c.r)) << 16) |
                       (static_cast<uint32_t>(ToByte(c.g)) << 8) | ToByte(c.b);
        float alpha = std::clamp(c.a, 0.f, 1.f);
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(g->pixels) + sy * g->pitch);
        for (int sx = 0; sx < g->w; ++sx) {
            // The alpha byte of the white glyph is its coverage: 200 at a colour alpha of 0.5
            // becomes 100.
            uint32_t a = static_cast<uint32_t>(std::lround((row[sx] >> 24) * alpha));
            row[sx] = (a << 24) | rgb;
        }
    }
    BlendOver(dst, g.get(), x, y);
}

// An inline sprite at the line's glyph height, centred on the line; a missing one shows the
// magenta checker that marks missing art everywhere.
void DrawSprite(SDL_Surface* dst, TTF_Font* fill, const Piece& p, int x, int y) {
    int h = SpriteHeight(fill);
    int w = std::max(1, p.width);
    SurfacePtr tmp(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!tmp)
        return;
    if (const SpriteImage* img = SpritePixels::Find(p.sprite)) {
        SDL_Rect from = img->rect;
        // Copies the sprite's alpha as it is instead of blending it into the empty surface. The
        // mode stays set on the page afterwards.
        SDL_SetSurfaceBlendMode(img->page, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(img->page, &from, tmp.get(), nullptr);
    } else {
        // Cells are half the height wide: at h = 36, columns 0 to 17 and 18 to 35 differ, so a
        // square shows two by two cells with magenta at the top left.
        for (int sy = 0; sy < h; ++sy) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(tmp->pixels) + sy * tmp->pitch);
            for (int sx = 0; sx < w; ++sx)
                row[sx] =
                    ((sx * 2 / std::max(1, h)) + (sy * 2 / std::max(1, h))) % 2 ? 0xFF000000u : 0xFFFF00FFu;
        }
    }
    BlendOver(dst, tmp.get(), x, y + (TTF_FontHeight(fill) - h) / 2);
}

}  // namespace

// `i` must be below s.size(), as the first byte is read unchecked. The bytes C3 A9 give (0x03 <<
// 6) | 0x29 = U+00E9.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end moves `i` by a single byte, so
    // decoding resumes at the next one and callers' loops always advance.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = b(i + k);
        if ((cc >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

std::vector<std::string> WrapText(TTF_Font* font, std::string_view text, int wrapWidth) {
    std::vector<std::string> lines;
    if (!font)
        return lines;
    size_t start = 0;
    // The comparison includes the end, so "a\n" gives "a" and an empty line, and empty text gives
    // one empty line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r')
            para.remove_suffix(1);
        WrapParagraph(font, para, wrapWidth, lines);
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

TextSize MeasureText(std::string_view text, const TextRenderStyle& style) {
    if (text.empty())
        return {};
    Fonts f = FontsFor(style);
    if (!f.fill)
        return {};
    Block b = Layout(f.fill, text, style);
    return {b.width, b.height, static_cast<int>(b.lines.size())};
}

SurfacePtr RenderText(std::string_view text, const TextRenderStyle& style) {
    if (text.empty())
        return nullptr;
    Fonts f = FontsFor(style);
    if (!f.fill)
        return nullptr;
    Block b = Layout(f.fill, text, style);
    // Text made only of line breaks has a height but no width and ends here.
    if (b.width <= 0 || b.height <= 0)
        return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out)
        return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    int h = HorizontalOf(style.align);
    // The text sits away from the shadow's side, so the shadow fits in the block.
    int ox = std::max(0, -b.shadowX), oy = std::max(0, -b.shadowY);
    // Alignment works on the width without the shadow. A block 110 wide with a shadowX of -6 has
    // ox = 6 and contentW = 104, so a line of 84 starts at 16 when centred and at 26 when
    // right-aligned.
    int contentW = b.width - std::abs(b.shadowX);
    for (size_t i = 0; i < b.lines.size(); ++i) {
        const Line& line = b.lines[i];
        if (line.pieces.empty())
            continue;
        int lineW = line.width + 2 * b.pad;
        int x0 = ox + (h == 0 ? 0 : h == 1 ? (contentW - lineW) / 2 : contentW - lineW);
        int y0 = oy + static_cast<int>(i) * b.lineSkip;
        // Shadows under outlines under faces, each over the whole line.
        for (int pass = 0; pass < 3; ++pass) {
            int x = x0;
            for (const Piece& p : line.pieces) {
                if (!p.sprite.empty()) {
                    // Sprites get no shadow or outline, but each pass still adds their width to x,
                    // so the text after them lines up in all three.
                    if (pass == 2)
                        DrawSprite(out.get(), f.fill, p, x + b.pad, y0 + b.pad);
                } else if (pass == 0 && style.shadow) {
                    Color c = style.shadowColor;
                    DrawGlyphs(out.get(), f.fill, p.text, x + b.pad + b.shadowX, y0 + b.pad + b.shadowY,
                               [&](float) { return c; });
                } else if (pass == 1 && f.outline) {
                    Color c = style.outlineColor;
                    // Drawn without the pad that the faces get, because the outline spreads into
                    // that margin.
                    DrawGlyphs(out.get(), f.outline, p.text, x, y0, [&](float) { return c; });
                } else if (pass == 2) {
                    // A piece's own colour brings its alpha along, while the style's colour is
                    // drawn with alpha 1.
                    Color base = p.color ? *p.color : Color{style.color.r, style.color.g, style.color.b, 1.f};
                    DrawGlyphs(out.get(), f.fill, p.text, x + b.pad, y0 + b.pad, [&](float t) {
                        if (!style.gradient)
                            return base;
                        Color g = Lerp(style.gradientTop, style.gradientBottom, t);
                        return Color{base.r * g.r, base.g * g.g, base.b * g.b, base.a * g.a};
                    });
                }
                x += p.width;
            }
        }
    }
    return out;
}

}  // namespace engine
