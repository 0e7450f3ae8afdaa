/*
 * Plays clips through SDL_mixer. OpenMixerBackend opens the device, asks which format it really
 * got and passes that to MixerBackend. Play gets a converted chunk from ChunkFor, which caches by
 * clip address, then sets the volume and starts the channel. Conversions stay in memory until the
 * backend is destroyed.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {

// Clips converted once to the device's format; chunks point into the kept buffers.
class MixerBackend final : public AudioBackend {
  public:
    MixerBackend(int rate, Uint16 format, int channels) : rate_(rate), format_(format), channels_(channels) {}
    ~MixerBackend() override {
        // Order matters: channels stop before their chunks are freed, chunks go before the buffers
        // they point into, and the device closes before the audio subsystem is released.
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_)
            Mix_FreeChunk(entry.chunk);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    const char* Name() const override { return "SDL2_mixer"; }

    void Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk)
            return;
        // Passing -1 only asks for the current count. With 16 channels, a request for channel 16
        // raises it to 24.
        if (channel >= Mix_AllocateChannels(-1))
            Mix_AllocateChannels(channel + 8);
        Mix_Volume(channel, ToMixVolume(volume));
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }
    void Pause(int channel) override { Mix_Pause(channel); }
    void Resume(int channel) override { Mix_Resume(channel); }
    void Halt(int channel) override { Mix_HaltChannel(channel); }
    void SetVolume(int channel, float volume) override { Mix_Volume(channel, ToMixVolume(volume)); }

  private:
    struct Entry {
        // Holding the clip keeps its address from being reused by another clip, which would then
        // find the wrong chunk under this key.
        std::shared_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    static int ToMixVolume(float v) {
        v = v < 0.f ? 0.f : v > 1.f ? 1.f : v;
        // Rounds to SDL_mixer's 0 to 128 range: 0.3 gives 38.4, plus 0.5, cut to 38.
        return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->Samples().empty())
            return nullptr;
        if (auto it = chunks_.find(clip.get()); it != chunks_.end())
            return it->second.chunk;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                              format_, static_cast<Uint8>(channels_), rate_) < 0)
            return nullptr;
        Entry e;
        e.clip = clip;
        const int len = static_cast<int>(clip->Samples().size() * sizeof(int16_t));
        // Conversion happens in place and may need more room than the source, so the buffer is
        // len_mult times its size.
        e.bytes.resize(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
        SDL_memcpy(e.bytes.data(), clip->Samples().data(), static_cast<size_t>(len));
        cvt.len = len;
        cvt.buf = e.bytes.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
            return nullptr;
        const int outLen = cvt.needed ? cvt.len_cvt : len;
        // The chunk borrows this memory without copying it. Moving the entry into the map keeps
        // the vector's heap block, so the pointer stays valid.
        e.chunk = Mix_QuickLoad_RAW(e.bytes.data(), static_cast<Uint32>(outLen));
        if (!e.chunk)
            return nullptr;
        Mix_Chunk* chunk = e.chunk;
        chunks_.emplace(clip.get(), std::move(e));
        return chunk;
    }

    int rate_;
    Uint16 format_;
    int channels_;
    std::map<const AudioClip*, Entry> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        error = Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::make_unique<MixerBackend>(rate, format, channels);
}

}  // namespace engine
