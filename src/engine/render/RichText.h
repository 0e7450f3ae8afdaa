#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A piece of marked-up text: characters in one colour, or one inline sprite.
struct RichRun {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    std::string sprite;          // "<Atlas>/<sprite>" when this run is an inline image
    bool IsSprite() const { return !sprite.empty(); }
    bool operator==(const RichRun&) const = default;
};

// Splits `<color=#RRGGBB>` / `<color=#RRGGBBAA>` ... `</color>` (nesting) and `<sprite name="A/b">`
// out of the text. Anything that is not one of these well-formed tags stays as plain text, so a
// stray '<' or a typo shows on screen instead of swallowing words. An unclosed colour runs to the end.
std::vector<RichRun> ParseRichText(std::string_view text);
// Whether the text might hold tags at all (cheap; plain text skips the rich path).
bool MayHaveRichTags(std::string_view text);
// "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
