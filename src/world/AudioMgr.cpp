#include "world/AudioMgr.h"

#include <algorithm>

#include "core/Timer.h"
#include "world/LoaderAssetMgr.h"

namespace Game {

void AudioMgr::InjectFields(Injection::Injector& injector) {
    loaderAssetMgr = injector.Get<LoaderAssetMgr>();
    timer = injector.Get<Core::Timer>();
}

void AudioMgr::PreLoad(int audioId) {
    if (std::find(preloaded_.begin(), preloaded_.end(), audioId) == preloaded_.end())
        preloaded_.push_back(audioId);
}

void AudioMgr::Dispose() {
    preloaded_.clear();
    loaderAssetMgr = nullptr;
    timer = nullptr;
}

}  // namespace Game
