/*
 * Splits marked-up text into runs of one colour or one inline sprite. ParseRichText scans from one
 * '<' to the next, keeps open colours on a stack and hands each candidate tag to the small
 * helpers, which signal a mismatch by an empty or negative result. Whatever they refuse goes back
 * into the output as text.
 */
#include "engine/render/RichText.h"

#include <cctype>

#include "engine/core/Strings.h"

namespace engine {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays, for the callers to reject.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

// The sprite name of `sprite name="A/b"`, or empty when the tag is not one.
std::string SpriteName(std::string_view tag) {
    // The whitespace after the word is required, so `sprites name=...` is not a match.
    if (!StartsWithNoCase(tag, "sprite") || tag.size() <= 6 ||
        !std::isspace(static_cast<unsigned char>(tag[6])))
        return {};
    std::string_view rest = Trim(tag.substr(6));
    if (!StartsWithNoCase(rest, "name"))
        return {};
    rest = Trim(rest.substr(4));
    if (rest.empty() || rest.front() != '=')
        return {};
    std::string_view name = Unquote(rest.substr(1));
    // A quote or space left inside means a broken quote or further attributes, and the tag is
    // refused.
    if (name.empty() || name.find_first_of("\"' ") != std::string_view::npos)
        return {};
    return std::string(name);
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view s) {
    s = Unquote(s);
    if (s.empty() || s.front() != '#' || (s.size() != 7 && s.size() != 9))
        return std::nullopt;
    // Alpha keeps 1 when only six digits follow the '#'.
    float v[4] = {1.f, 1.f, 1.f, 1.f};
    // i stays even, with the digits at i + 1 and i + 2: "#FF8000" fills v[0] = 1, v[1] = 128/255
    // and v[2] = 0.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = Hex(s[i + 1]), lo = i + 2 < s.size() ? Hex(s[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return std::nullopt;
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

bool MayHaveRichTags(std::string_view text) {
    return text.find('<') != std::string_view::npos;
}

// "a<color=#FF0000>b</color>c" gives three runs: "a" without a colour, "b" in red, "c" without a
// colour.
std::vector<RichRun> ParseRichText(std::string_view text) {
    std::vector<RichRun> runs;
    std::vector<Color> colors;
    auto current = [&]() -> std::optional<Color> {
        if (colors.empty())
            return std::nullopt;
        return colors.back();
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty())
            return;
        // Joins text to the previous run when the colour is equal, so a refused '<' does not split
        // the words around it.
        if (!runs.empty() && !runs.back().IsSprite() && runs.back().color == current())
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), current(), {}});
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, open - i));
        size_t close = text.find('>', open + 1);
        size_t nextOpen = text.find('<', open + 1);
        bool recognised = false;
        // Another '<' before the '>' means this one opens no tag: in "1 < <color=#FF0000>" the
        // first stays text and the second still parses.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
            std::string_view tag = Trim(text.substr(open + 1, close - open - 1));
            if (StartsWithNoCase(tag, "color=")) {
                if (auto c = ParseHexColor(tag.substr(6))) {
                    colors.push_back(*c);
                    recognised = true;
                }
            } else if (StartsWithNoCase(tag, "/color") && Trim(tag.substr(6)).empty()) {
                // A closing tag with no colour open is not recognised and shows as text.
                if (!colors.empty()) {
                    colors.pop_back();
                    recognised = true;
                }
            } else if (std::string name = SpriteName(tag); !name.empty()) {
                runs.push_back({{}, current(), std::move(name)});
                recognised = true;
            }
        }
        if (recognised) {
            i = close + 1;
        } else {
            // Only the '<' is consumed; scanning resumes right behind it, so i moves forward on
            // every pass.
            append("<");
            i = open + 1;
        }
    }
    return runs;
}

}  // namespace engine
