#pragma once

#include <vector>

#include "core/Lifecycle.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

namespace Core {
class Timer;
}
class LoaderAssetMgr;

// Sounds by numeric id. This first slice remembers what was asked to be pre-loaded; playback comes
// with the audio device layer.
class AudioMgr : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    void InjectFields(Injection::Injector& injector) override;
    void PreLoad(int audioId);
    const std::vector<int>& PreloadedIds() const { return preloaded_; }
    void Dispose() override;

  private:
    LoaderAssetMgr* loaderAssetMgr = nullptr;
    Core::Timer* timer = nullptr;
    std::vector<int> preloaded_;
};

}  // namespace Game
