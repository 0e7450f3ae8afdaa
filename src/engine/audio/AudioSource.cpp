/*
 * Drives one voice of the audio system through a handle. Play replaces the handle, and the other
 * calls act on it through the current system, doing nothing or reporting silence when there is
 * none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float v) {
    // Kept even while nothing plays, so the next Play starts at this volume.
    volume_ = std::clamp(v, 0.f, 1.f);
    if (AudioSystem* audio = AudioSystem::Current())
        audio->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Acquire();
    if (!audio)
        return;
    // The old voice is stopped first; once the handle is overwritten, this source could no longer
    // reach it.
    audio->Stop(voice_);
    voice_ = audio->Start(clip, loop, volume_);
}

void AudioSource::Pause() {
    if (AudioSystem* audio = AudioSystem::Current())
        audio->Pause(voice_);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = AudioSystem::Current())
        audio->Resume(voice_);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Current())
        audio->Stop(voice_);
    // Forgets the voice, so later calls cannot act on it.
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && audio->IsActive(voice_) && !audio->IsPaused(voice_);
}

bool AudioSource::IsPaused() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && audio->IsPaused(voice_);
}

double AudioSource::time() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->Position(voice_) : 0.0;
}

int AudioSource::Channel() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && audio->IsActive(voice_) ? voice_.channel : -1;
}

void AudioSource::Awake() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
