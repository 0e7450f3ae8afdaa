#pragma once

#include <memory>
#include <string>

namespace Game {

// A sound clip by its address (the sound id as decimal text).
struct AudioClipAsset {
    std::string address;
    float length = 0.f;  // seconds
};

// The clip at `address`, or none when there is no such sound.
std::shared_ptr<const AudioClipAsset> ReadAudioClipAsset(const std::string& address);

}  // namespace Game
