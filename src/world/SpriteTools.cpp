/*
 * Fetches sprites through asynchronous loads and passes them to the caller's callback. SetSprite
 * loads a whole atlas and picks one sprite out of it, while SetBgSprite loads a single sprite by
 * its own name.
 */
#include "world/SpriteTools.h"

#include "core/EnumUtils.h"
#include "engine/log/Log.h"
#include "world/ResourcesLoader.h"

namespace Game {

void SpriteTools::SetSprite(GlobalEnum::SpriteAtlasType spType, const std::string& name,
                            std::function<void(AssetPtr<SpriteAsset>)> callback) {
    // The enumerator's name is the name the atlas is loaded by, so renaming an enumerator changes
    // which atlas is requested.
    std::string atlasName(EnumUtils::GetName(spType));
    // The lambda owns copies of both names and the callback, because it may run after this call
    // has returned and the caller's strings are gone.
    ResourcesLoader::Instance().LoadAsync<AtlasAsset>(
        atlasName, [atlasName, name, cb = std::move(callback)](AssetPtr<AtlasAsset> atlas) {
            if (!atlas || !cb)
                return;
            AssetPtr<SpriteAsset> sprite = atlas->GetSprite(name);
            if (!sprite) {
                engine::Log::Error("atlas " + atlasName + " has no sprite " + name);
                auto placeholder = std::make_shared<SpriteAsset>();
                placeholder->atlas = atlasName;
                placeholder->name = name;
                sprite = placeholder;
            }
            cb(sprite);
        });
}

void SpriteTools::SetBgSprite(const std::string& name, std::function<void(AssetPtr<SpriteAsset>)> callback) {
    ResourcesLoader::Instance().LoadAsync<SpriteAsset>(name,
                                                       [cb = std::move(callback)](AssetPtr<SpriteAsset> s) {
                                                           if (s && cb)
                                                               cb(s);
                                                       });
}

}  // namespace Game
