#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one clip at a time on a channel of the audio system. The channel is taken by Play and given
// back by Stop, by the end of a non-looping clip, or when the source goes away.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);

    // From the start (a sound already playing on this source is cut).
    void Play();
    void Pause();
    void UnPause();
    void Stop();

    // Sounding now: false while paused, after Stop and after a non-looping clip ended.
    bool isPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    double time() const;
    // The channel in use, or -1.
    int Channel() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    VoiceHandle voice_;
    float volume_ = 1.f;
};

}  // namespace engine
