/*
 * Hands out numbered sound channels and keeps each voice's time itself, while a replaceable
 * backend makes the sound. Start claims a slot in voices_ and returns a handle; the other handle
 * calls go through Find, which rejects a handle whose voice is gone. A voice ends through Stop or
 * when FrameUpdate reaches the end of its clip, and both halt the backend before calling Free. The
 * index in voices_ is also the backend's channel number, so slots are reused but never removed.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"

namespace engine {

// A backend exists from construction, and UseBackend swaps null for a silent one, so no call here
// has to test backend_.
AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (voices_[ch].used)
            backend_->Halt(ch);
}

AudioSystem* AudioSystem::Acquire() {
    Engine* engine = Engine::TryGet();
    return engine ? &engine->GetOrAddSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryGet();
    return engine ? engine->FindSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::OpenDevice() {
    std::string error;
    auto mixer = OpenMixerBackend(error);
    if (!mixer) {
        Log::Warning("no sound device (" + error + "); playing silently");
        return false;
    }
    UseBackend(std::move(mixer));
    return true;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend)
        backend = std::make_unique<NullAudioBackend>();
    // The old backend has to be halted while backend_ still owns it; the assignment below destroys
    // it.
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (voices_[ch].used)
            backend_->Halt(ch);
    backend_ = std::move(backend);
    // Sounds already running carry on from the start on the new backend.
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        Voice& v = voices_[ch];
        if (v.used) {
            backend_->Play(ch, v.clip, v.loop, 1.f);
            if (v.paused)
                backend_->Pause(ch);
        }
    }
}

VoiceHandle AudioSystem::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (!clip)
        return {};
    int channel = -1;
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (!voices_[ch].used) {
            channel = ch;
            break;
        }
    if (channel < 0) {
        channel = ChannelCount();
        voices_.emplace_back();
    }
    // Taken only after emplace_back, which may move the whole vector and leave earlier Voice
    // references dangling.
    Voice& v = voices_[channel];
    v.used = true;
    // Handles to the slot's previous voice stop matching here. A slot's first voice gets
    // generation 1, its next 2.
    ++v.generation;
    v.clip = std::move(clip);
    v.loop = loop;
    v.paused = false;
    v.position = 0.0;
    backend_->Play(channel, v.clip, loop, volume);
    return {channel, v.generation};
}

AudioSystem::Voice* AudioSystem::Find(VoiceHandle h) {
    if (h.channel < 0 || h.channel >= ChannelCount())
        return nullptr;
    Voice& v = voices_[h.channel];
    return v.used && v.generation == h.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceHandle h) const {
    return const_cast<AudioSystem*>(this)->Find(h);
}

void AudioSystem::Pause(VoiceHandle h) {
    if (Voice* v = Find(h); v && !v->paused) {
        v->paused = true;
        backend_->Pause(h.channel);
    }
}

void AudioSystem::Resume(VoiceHandle h) {
    if (Voice* v = Find(h); v && v->paused) {
        v->paused = false;
        backend_->Resume(h.channel);
    }
}

bool AudioSystem::Stop(VoiceHandle h) {
    if (!Find(h))
        return false;
    backend_->Halt(h.channel);
    Free(h.channel);
    return true;
}

void AudioSystem::SetVolume(VoiceHandle h, float volume) {
    if (Find(h))
        backend_->SetVolume(h.channel, volume);
}

bool AudioSystem::IsActive(VoiceHandle h) const {
    return Find(h) != nullptr;
}

bool AudioSystem::IsPaused(VoiceHandle h) const {
    const Voice* v = Find(h);
    return v && v->paused;
}

double AudioSystem::Position(VoiceHandle h) const {
    const Voice* v = Find(h);
    return v ? v->position : 0.0;
}

int AudioSystem::ChannelsInUse() const {
    int n = 0;
    for (const Voice& v : voices_)
        n += v.used ? 1 : 0;
    return n;
}

// Leaves generation alone, so the next Start on this slot counts on from it and old handles stay
// stale. Resetting the clip gives up this voice's share of it.
void AudioSystem::Free(int channel) {
    Voice& v = voices_[channel];
    v.used = false;
    v.paused = false;
    v.position = 0.0;
    v.clip.reset();
}

void AudioSystem::FrameUpdate(float /*dt*/, float unscaledDt) {
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        Voice& v = voices_[ch];
        if (!v.used || v.paused)
            continue;
        v.position += unscaledDt;
        const double length = v.clip->length();
        if (v.position < length)
            continue;
        // A 2 s loop at 2.25 s wraps to 0.25 s, keeping the overshoot. A looping clip of length
        // zero ends instead, since fmod by zero gives NaN.
        if (v.loop && length > 0.0) {
            v.position = std::fmod(v.position, length);
        } else {
            backend_->Halt(ch);
            Free(ch);
        }
    }
}

}  // namespace engine
