#include "world/AudioAssets.h"

namespace Game {

std::shared_ptr<const AudioClipAsset> ReadAudioClipAsset(const std::string& address) {
    (void)address;
    return nullptr;
}

}  // namespace Game
