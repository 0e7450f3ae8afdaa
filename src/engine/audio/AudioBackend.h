#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where the sound goes. The audio system keeps the playing state itself (so headless runs know when a
// sound ends); a backend only has to make it heard.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual void Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Halt(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
};

// Silence: headless runs and machines without a sound device.
class NullAudioBackend final : public AudioBackend {
  public:
    const char* Name() const override { return "null"; }
    void Play(int, const std::shared_ptr<const AudioClip>&, bool, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Halt(int) override {}
    void SetVolume(int, float) override {}
};

// SDL2_mixer on the default output device. None (with the reason in `error`) when no device opens.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error);

}  // namespace engine
