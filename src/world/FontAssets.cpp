#include "world/FontAssets.h"

namespace Game {

std::shared_ptr<const FontAsset> ReadFontAsset(const std::string& name) {
    (void)name;
    return nullptr;
}

std::shared_ptr<const MaterialAsset> ReadMaterialAsset(const std::string& name) {
    (void)name;
    return nullptr;
}

}  // namespace Game
