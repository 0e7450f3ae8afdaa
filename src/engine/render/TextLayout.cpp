#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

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
        if (!out.empty() && IsClosingPunct(c) && !out.back().space) {
            out.back().text += piece;
            continue;
        }
        bool cjk = IsCjk(c);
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
        for (size_t k = 0; k + 1 < pieces.size(); ++k)
            lines.push_back(pieces[k]);
        line = pieces.empty() ? std::string() : pieces.back();
    }
    lines.push_back(line);
}

struct Fonts {
    TTF_Font* fill = nullptr;
    TTF_Font* outline = nullptr;
};

Fonts FontsFor(const TextStyle& style) {
    Fonts f;
    f.fill = FontLibrary::Get(style.pixelSize, 0, style.bold);
    if (f.fill && style.outline > 0)
        f.outline = FontLibrary::Get(style.pixelSize, style.outline, style.bold);
    return f;
}

struct Block {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0;
    int height = 0;
    int lineSkip = 0;
};

Block Layout(TTF_Font* fill, std::string_view text, const TextStyle& style) {
    Block b;
    int pad = std::max(0, style.outline);
    b.lines = WrapText(fill, text, style.wrapWidth > 0 ? std::max(1, style.wrapWidth - 2 * pad) : 0);
    b.lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(fill) * style.lineSpacing)));
    for (const auto& l : b.lines) {
        int w = Width(fill, l) + (l.empty() ? 0 : 2 * pad);
        b.widths.push_back(w);
        b.width = std::max(b.width, w);
    }
    if (!b.lines.empty())
        b.height = TTF_FontHeight(fill) + 2 * pad + static_cast<int>(b.lines.size() - 1) * b.lineSkip;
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
        auto* srow =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w)
                continue;
            uint32_t s = srow[sx];
            uint32_t sa = s >> 24;
            if (sa == 0)
                continue;
            uint32_t d = drow[dx];
            uint32_t da = d >> 24;
            if (sa == 255 || da == 0) {
                drow[dx] = s;
                continue;
            }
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

SDL_Color Opaque(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
}

}  // namespace

char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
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

TextSize MeasureText(std::string_view text, const TextStyle& style) {
    if (text.empty())
        return {};
    Fonts f = FontsFor(style);
    if (!f.fill)
        return {};
    Block b = Layout(f.fill, text, style);
    return {b.width, b.height, static_cast<int>(b.lines.size())};
}

SurfacePtr RenderText(std::string_view text, const TextStyle& style) {
    if (text.empty())
        return nullptr;
    Fonts f = FontsFor(style);
    if (!f.fill)
        return nullptr;
    Block b = Layout(f.fill, text, style);
    if (b.width <= 0 || b.height <= 0)
        return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out)
        return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    int pad = std::max(0, style.outline);
    int h = HorizontalOf(style.align);
    for (size_t i = 0; i < b.lines.size(); ++i) {
        const std::string& line = b.lines[i];
        if (line.empty())
            continue;
        int x = h == 0 ? 0 : h == 1 ? (b.width - b.widths[i]) / 2 : b.width - b.widths[i];
        int y = static_cast<int>(i) * b.lineSkip;
        if (f.outline) {
            SurfacePtr o(TTF_RenderUTF8_Blended(f.outline, line.c_str(), Opaque(style.outlineColor)));
            if (o)
                BlendOver(out.get(), o.get(), x, y);
        }
        SurfacePtr g(TTF_RenderUTF8_Blended(f.fill, line.c_str(), Opaque(style.color)));
        if (g)
            BlendOver(out.get(), g.get(), x + pad, y + pad);
    }
    return out;
}

}  // namespace engine
