/*
 * Looks up fonts and text styles by name and gives back shared read-only assets, or null for an
 * unknown name.
 */
#include "world/FontAssets.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextStyle.h"

namespace Game {

std::shared_ptr<const FontAsset> ReadFontAsset(const std::string& name) {
    if (name != engine::Text::kDefaultFont)
        return nullptr;
    return std::make_shared<const FontAsset>(FontAsset{name});
}

// The asset shares the library's style instead of copying it.
std::shared_ptr<const MaterialAsset> ReadMaterialAsset(const std::string& name) {
    std::shared_ptr<const engine::TextStyle> style = engine::TextStyleLibrary::Find(name);
    if (!style)
        return nullptr;
    return std::make_shared<const MaterialAsset>(MaterialAsset{name, std::move(style)});
}

}  // namespace Game
