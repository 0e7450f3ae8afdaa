#pragma once

#include <map>

#include "core/GlobalEnum.h"
#include "core/Lifecycle.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Injection {
class Context;
}

namespace Game {

class LoaderAssetMgr;

struct PoolInitParam {
    int PreloadAmount = 0;
    int CullAbove = 0;
    int LimitAmount = 0;
    bool LimitInstance = true;
    float DelayTime = 15.f;
};

// The world's object pools by pool type. This first slice records each pool's rules; pooled views are
// spawned into them once the view templates exist.
class PoolMgr : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    void InjectFields(Injection::Injector& injector) override;
    void CreatePool(GlobalEnum::PoolType poolType, const PoolInitParam& param);
    // The rules of a created pool, or none.
    const PoolInitParam* GetPoolParam(GlobalEnum::PoolType poolType) const;
    size_t PoolCount() const { return pools_.size(); }
    void Dispose() override;

  private:
    LoaderAssetMgr* loaderAssetMgr = nullptr;
    Injection::Context* context = nullptr;
    std::map<GlobalEnum::PoolType, PoolInitParam> pools_;
};

}  // namespace Game
