#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Decoded sound: 16-bit PCM, interleaved when stereo. Immutable once made; shared by every source
// that plays it. A clip may be given a maker instead of samples: its length is known at once and the
// samples are made on the first call to Samples(), so a run that never hears a sound (headless, no
// device) never pays for making it. Clips are used from the main thread only.
struct AudioClip {
    using Maker = std::function<std::vector<int16_t>()>;

    std::string name;
    int sampleRate = 22050;
    int channels = 1;

    void SetSamples(std::vector<int16_t> samples) {
        samples_ = std::move(samples);
        maker_ = nullptr;
    }
    // `frames` per channel, as the maker will make them.
    void SetMaker(int64_t frames, Maker maker) {
        samples_.clear();
        frames_ = frames;
        maker_ = std::move(maker);
    }
    const std::vector<int16_t>& Samples() const {
        if (maker_) {
            Maker make = std::move(maker_);
            maker_ = nullptr;
            samples_ = make();
            // The length was promised before the samples existed; keep to it.
            samples_.resize(static_cast<size_t>(frames_ * std::max(channels, 0)), int16_t(0));
        }
        return samples_;
    }
    bool SamplesMade() const { return !maker_; }

    int64_t Frames() const {
        if (maker_)
            return frames_;
        return channels > 0 ? static_cast<int64_t>(samples_.size()) / channels : 0;
    }
    // Seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }

  private:
    mutable std::vector<int16_t> samples_;
    mutable Maker maker_;
    int64_t frames_ = 0;
};

}  // namespace engine
