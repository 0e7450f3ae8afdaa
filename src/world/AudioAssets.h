#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Game {

// A sound clip by its address (the sound id as decimal text), synthesised from
// <content>/audio/<address>.json.
struct AudioClipAsset {
    std::string address;
    float length = 0.f;  // seconds
    std::shared_ptr<const engine::AudioClip> clip;
};

// The clip at `address`, or none when there is no such sound or its recipe is broken (logged).
std::shared_ptr<const AudioClipAsset> ReadAudioClipAsset(const std::string& address);

}  // namespace Game
