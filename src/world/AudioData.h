#pragma once

#include <functional>
#include <memory>

#include "core/Delegate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "world/Assets.h"
#include "world/AudioAssets.h"

namespace Game {

namespace Core {
class Timer;
}
class AudioMgr;

// One playing instance of a clip on one sound source. A non-looping instance ends by a one-shot task
// on the world timer, so pausing the task pauses its end.
class AudioData : public std::enable_shared_from_this<AudioData> {
  public:
    AudioData(AssetPtr<AudioClipAsset> clip, engine::AudioSource* source, bool loop, float volume,
              std::function<void()> callBack, AudioMgr* mgr, Core::Timer* timer);

    const AssetPtr<AudioClipAsset>& Clip() const { return clip; }
    // None once the instance has given its source back.
    engine::AudioSource* AudioSource() const { return audioSource.Get(); }
    bool Loop() const { return loop; }
    float Volume() const { return volume; }
    bool Paused() const { return pauce; }
    bool Stopped() const { return stop; }

    void Play();
    void Pauce();
    void Resume();
    void Stop();

    // The end task: the callback (isolated, errors logged), then PlayEnd's release.
    void FinishCallBack();
    void PlayEnd();

  private:
    friend class AudioMgr;
    void RemoveEndTask();

    std::function<void()> callBack;
    AssetPtr<AudioClipAsset> clip;
    engine::Ref<engine::AudioSource> audioSource;
    bool loop = false;
    float volume = 1.f;
    bool pauce = false;
    bool stop = true;
    AudioMgr* m_AudioMgr = nullptr;
    Core::Timer* m_Timer = nullptr;
    Core::Delegate endTask_;  // the one of FinishCallBack and PlayEnd the timer holds
};

}  // namespace Game
