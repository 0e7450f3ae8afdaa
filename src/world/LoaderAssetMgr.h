#pragma once

#include <map>

#include "core/Lifecycle.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

class ResourcesLoader;

// Hands out the resource loader; every load type is served by the one ResourcesLoader.
class LoaderAssetMgr : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    enum class LoadType { Resource = 0, Bundle = 1 };

    ResourcesLoader* GetLoader(LoadType type);
    // Destroys the loader's scene object: the next world starts with a fresh loader.
    void Dispose() override;

  private:
    std::map<LoadType, ResourcesLoader*> InstanceMap;
};

}  // namespace Game
