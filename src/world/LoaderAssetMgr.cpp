#include "world/LoaderAssetMgr.h"

#include "world/ResourcesLoader.h"

namespace Game {

ResourcesLoader* LoaderAssetMgr::GetLoader(LoadType type) {
    auto it = InstanceMap.find(type);
    if (it == InstanceMap.end())
        it = InstanceMap.emplace(type, &ResourcesLoader::Instance()).first;
    return it->second;
}

void LoaderAssetMgr::Dispose() {
    ResourcesLoader* done = nullptr;
    for (auto& [type, loader] : InstanceMap) {
        // Every type maps to the same loader; destroy it once, and only if it is still there.
        if (loader == done)
            continue;
        if (ResourcesLoader* live = ResourcesLoader::Existing(); live == loader) {
            engine::SceneObject::Destroy(loader->GetObject());
            done = loader;
        }
    }
    InstanceMap.clear();
}

}  // namespace Game
