/*
 * Walks the text once at construction, recording the byte offset after each code point, so a
 * prefix is later one lookup and one copy.
 */
#include "engine/tween/TextReveal.h"

#include "engine/render/TextLayout.h"

namespace engine {

TextReveal::TextReveal(std::string_view text, bool richText) : text_(text) {
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t reopen = text.find('<', i + 1);
            // Only a closed tag counts; a lone '<' is an ordinary character.
            if (close != std::string_view::npos && close > i + 1 &&
                (reopen == std::string_view::npos || close < reopen)) {
                // No offset is recorded for a tag: "<b>A</b>B" leaves 4 and 9 in `ends_`.
                i = close + 1;
                continue;
            }
        }
        NextCodePoint(text, i);
        ends_.push_back(i);
    }
}

std::string TextReveal::Prefix(size_t n) const {
    // Returning the whole text also brings out tags after the last character.
    if (n >= ends_.size())
        return text_;
    if (n == 0)
        return {};
    return text_.substr(0, ends_[n - 1]);
}

}  // namespace engine
