#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: 16-bit PCM, interleaved when stereo. Immutable once made; shared by every source
// that plays it.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    // Seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

}  // namespace engine
