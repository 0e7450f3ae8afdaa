#pragma once

#include <SDL_surface.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// 0 left, 1 centre, 2 right.
inline int HorizontalOf(TextAlign a) {
    return static_cast<int>(a) % 3;
}
// 0 top, 1 middle, 2 bottom.
inline int VerticalOf(TextAlign a) {
    return static_cast<int>(a) / 3;
}

// How a block of text is drawn, in output pixels. The colour's alpha is not baked in: the drawing
// applies it, so fading text does not render it again.
struct TextRenderStyle {
    int pixelSize = 32;
    Color color = Color::White();
    int outline = 0;  // pixels around every glyph
    Color outlineColor = Color::Black();
    TextAlign align = TextAlign::Center;
    int wrapWidth = 0;  // 0: lines break only at '\n'
    float lineSpacing = 1.f;
    bool bold = false;
    // A vertical two-colour gradient multiplied into the face, per line.
    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    // A copy of the glyphs under them, offset in pixels (y down); its alpha is baked in.
    bool shadow = false;
    Color shadowColor{0.f, 0.f, 0.f, 0.5f};
    int shadowX = 0;
    int shadowY = 0;
    // Colour and sprite tags (see RichText.h) are read instead of printed.
    bool rich = false;
    bool operator==(const TextRenderStyle&) const = default;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Breaks `text` into lines no wider than wrapWidth pixels with `font` (0: only at '\n'). Latin breaks
// at spaces, CJK between characters (closing punctuation stays with the character before it); a word
// wider than a line is cut where it must.
std::vector<std::string> WrapText(TTF_Font* font, std::string_view text, int wrapWidth);

// Size in pixels of the block RenderText would make; zero when there is no font or no text.
struct TextSize {
    int width = 0;
    int height = 0;
    int lines = 0;
};
TextSize MeasureText(std::string_view text, const TextRenderStyle& style);

// The block as an ARGB8888 surface (lines aligned inside it); null when there is nothing to draw.
SurfacePtr RenderText(std::string_view text, const TextRenderStyle& style);

// Next code point of UTF-8 text at byte `i` (advanced); malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace engine
