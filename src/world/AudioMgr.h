#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Lifecycle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "world/Assets.h"
#include "world/AudioAssets.h"
#include "world/AudioData.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace engine {
class SceneObject;
}

namespace Game {

namespace Core {
class Timer;
}
class LoaderAssetMgr;

// Music and sound effects by id (the id's decimal text is the clip's address). Sources live on the
// scene object "AudioMgr", which outlives scene changes; idle ones are reused oldest first. Every
// playing instance is listed under its clip so a clip can be paused, resumed or stopped as a whole.
// While everything is paused new sounds are dropped, not queued.
class AudioMgr : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;
    using Action = std::function<void()>;

    AudioMgr();
    ~AudioMgr() override;
    AudioMgr(const AudioMgr&) = delete;
    AudioMgr& operator=(const AudioMgr&) = delete;

    void InjectFields(Injection::Injector& injector) override;

    void Play(int audioId, bool loop = false, float volume = 1.f, Action callBack = {});
    void Play(const std::string& path, bool loop = false, float volume = 1.f, Action callBack = {});
    void Play(const AssetPtr<AudioClipAsset>& clip, bool loop = false, float volume = 1.f,
              Action callBack = {});

    void PreLoad(int audioId);
    void Pauce(const std::string& path);
    void Resume(const std::string& path);
    // True once the clip has been played since the manager was made, sounding now or not.
    bool IsPlaying(const std::string& path) const;
    void Stop(int audioId);
    void Stop(const std::string& path);
    void StopAll();
    void PauceAll();
    void ResumeAll();
    void Dispose() override;

    bool PausedAll() const { return pauceAll; }
    // Ids asked to be pre-loaded, in order.
    const std::vector<int>& PreloadedIds() const { return preloaded_; }
    engine::SceneObject* View() const { return audioMgrView.Get(); }
    size_t FreeSourceCount() const { return freeAudioSources.size(); }
    // Playing instances listed under the clip of `path` (none when it is not cached).
    std::vector<std::shared_ptr<AudioData>> Instances(const std::string& path) const;
    AssetPtr<AudioClipAsset> CachedClip(const std::string& path) const;

    // An instance is done with its source: it goes back to the idle queue (once) and the instance
    // leaves its clip's list.
    void ReleaseSource(AudioData& data);

  private:
    using DataList = std::vector<std::shared_ptr<AudioData>>;
    DataList* ListOf(const AudioClipAsset* clip);
    const DataList* ListOf(const AudioClipAsset* clip) const;
    // A copy of the instances of a cached clip that has played; none (trace logged) otherwise.
    DataList PlayedInstances(const std::string& path) const;
    engine::AudioSource* TakeSource();
    void QueueIdle(AudioData& data);
    void Remove(AudioData& data);

    LoaderAssetMgr* loaderAssetMgr = nullptr;
    Core::Timer* timer = nullptr;
    std::deque<engine::Ref<engine::AudioSource>> freeAudioSources;
    // Clip → its instances, in the order clips were first played.
    std::vector<std::pair<AssetPtr<AudioClipAsset>, DataList>> audioToAudioDatas;
    std::map<std::string, AssetPtr<AudioClipAsset>> nameToAudioClip;
    engine::Ref<engine::SceneObject> listener;  // kept for the listener that nothing sets
    bool pauceAll = false;
    engine::Ref<engine::SceneObject> audioMgrView;
    std::vector<int> preloaded_;
    // Load answers that arrive after Dispose find this gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
