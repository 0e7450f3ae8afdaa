#pragma once

#include <memory>
#include <string>

namespace engine {
struct TextStyle;
}

namespace Game {

// A font face by its asset name. Every language draws with the one CJK-capable face the text
// renderer finds, so the asset is its name.
struct FontAsset {
    std::string name;
};

// A text style (a font material) by its asset name, "<font> Material_<style>": the engine's style of
// that name.
struct MaterialAsset {
    std::string name;
    std::shared_ptr<const engine::TextStyle> style;
};

// The asset of that name, or none when there is no such font or style.
std::shared_ptr<const FontAsset> ReadFontAsset(const std::string& name);
std::shared_ptr<const MaterialAsset> ReadMaterialAsset(const std::string& name);

}  // namespace Game
