#pragma once

#include <memory>
#include <string>

namespace Game {

// A font face by its asset name.
struct FontAsset {
    std::string name;
};

// A text style (a font material) by its asset name.
struct MaterialAsset {
    std::string name;
};

// The asset of that name, or none when there is no such font or style.
std::shared_ptr<const FontAsset> ReadFontAsset(const std::string& name);
std::shared_ptr<const MaterialAsset> ReadMaterialAsset(const std::string& name);

}  // namespace Game
