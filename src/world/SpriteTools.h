#pragma once

#include <functional>
#include <string>

#include "core/GlobalEnum.h"
#include "world/Assets.h"

namespace Game {

// Sprites by atlas and by address, answered when the asset has loaded; nothing is called on failure.
class SpriteTools {
  public:
    // The sprite `name` of the atlas "Drop", "Icon" or "UI". A name the atlas lacks is logged and
    // answered with its reference anyway, so the renderer shows its placeholder.
    static void SetSprite(GlobalEnum::SpriteAtlasType spType, const std::string& name,
                          std::function<void(AssetPtr<SpriteAsset>)> callback);
    static void SetBgSprite(const std::string& name, std::function<void(AssetPtr<SpriteAsset>)> callback);
};

}  // namespace Game
