#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text split for typing out: one step per UTF-8 code point, so Chinese characters appear whole. With
// rich text, a tag ("<color=#ff0000>", "</color>") is never cut: it comes out together with the
// character that follows it.
class TextReveal {
  public:
    TextReveal() = default;
    TextReveal(std::string_view text, bool richText);

    // Number of visible characters.
    size_t Count() const { return ends_.size(); }
    // The text up to and including visible character `n` (all of it for n >= Count()).
    std::string Prefix(size_t n) const;
    const std::string& Full() const { return text_; }

  private:
    std::string text_;
    std::vector<size_t> ends_;  // byte offset just past each visible character
};

}  // namespace engine
