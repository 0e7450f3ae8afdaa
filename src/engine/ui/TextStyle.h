#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A named look for text (what the game calls a font material): face colour, outline, a vertical
// two-colour gradient, a drop shadow and weight. Sizes are reference pixels.
struct TextStyle {
    std::string name;
    Color face = Color::White();  // multiplies the text's own colour
    Color outlineColor = Color::Black();
    int outlineWidth = 0;
    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    bool shadow = false;
    Color shadowColor{0.f, 0.f, 0.f, 0.5f};
    Vec2 shadowOffset{0.f, 3.f};  // x right, y down
    bool bold = false;
};

// The game's text styles, read once from data/ui/TextStyles.json (the running engine's content
// directory) on first use. A broken file or entry is logged and leaves the styles that did read.
class TextStyleLibrary {
  public:
    static constexpr const char* kFile = "ui/TextStyles.json";

    // The style of that name, or none (an unknown name is logged once).
    static std::shared_ptr<const TextStyle> Find(std::string_view name);
    // Replaces the styles with those of `file`; false (logged) when it cannot be read.
    static bool Load(const std::filesystem::path& file);
    // Every style name, in file order.
    static std::vector<std::string> Names();
    // Forgets everything; the next Find reads the file again.
    static void Reset();
};

}  // namespace engine
