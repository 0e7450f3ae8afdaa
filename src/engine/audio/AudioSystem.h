#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// A playing sound's place on the mixer. The generation tells a voice from a later one on the same
// channel, so a stale handle can never stop, pause or free someone else's sound.
struct VoiceHandle {
    int channel = -1;
    uint32_t generation = 0;
    bool Valid() const { return channel >= 0; }
};

// Sound channels for the sources. Channels are taken as sounds start and given back when they end
// or are stopped, each exactly once. The system keeps the time of every voice itself, moving with
// unscaled engine time, so with or without a device a non-looping voice ends after its clip's length.
class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The running engine's system (added on first use); null without an engine.
    static AudioSystem* Acquire();
    // The running engine's system if it has one.
    static AudioSystem* Current();

    // Tries the sound device; without one it says so in one warning line and stays silent.
    bool OpenDevice();
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    const char* BackendName() const { return backend_->Name(); }

    VoiceHandle Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
    void Pause(VoiceHandle v);
    void Resume(VoiceHandle v);
    // True when this call freed the channel.
    bool Stop(VoiceHandle v);
    void SetVolume(VoiceHandle v, float volume);

    // Started and neither ended nor stopped (paused voices count).
    bool IsActive(VoiceHandle v) const;
    bool IsPaused(VoiceHandle v) const;
    // Seconds into the clip.
    double Position(VoiceHandle v) const;

    int ChannelsInUse() const;
    int ChannelCount() const { return static_cast<int>(voices_.size()); }

    void FrameUpdate(float dt, float unscaledDt) override;

  private:
    struct Voice {
        bool used = false;
        uint32_t generation = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool paused = false;
        double position = 0.0;
    };
    Voice* Find(VoiceHandle v);
    const Voice* Find(VoiceHandle v) const;
    void Free(int channel);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
};

}  // namespace engine
