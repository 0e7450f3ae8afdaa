#include "world/PoolMgr.h"

#include "engine/log/Log.h"
#include "world/LoaderAssetMgr.h"

namespace Game {

void PoolMgr::InjectFields(Injection::Injector& injector) {
    loaderAssetMgr = injector.Get<LoaderAssetMgr>();
    context = injector.Get<Injection::Context>();
}

void PoolMgr::CreatePool(GlobalEnum::PoolType poolType, const PoolInitParam& param) {
    if (pools_.count(poolType)) {
        engine::Log::Warning("pool " + std::to_string(static_cast<int>(poolType)) + " already exists");
        return;
    }
    pools_.emplace(poolType, param);
}

const PoolInitParam* PoolMgr::GetPoolParam(GlobalEnum::PoolType poolType) const {
    auto it = pools_.find(poolType);
    return it == pools_.end() ? nullptr : &it->second;
}

void PoolMgr::Dispose() {
    pools_.clear();
    loaderAssetMgr = nullptr;
    context = nullptr;
}

}  // namespace Game
