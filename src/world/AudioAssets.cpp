/*
 * Turns a sound address into a clip: the address is checked, mapped to a JSON file in the audio
 * folder, loaded and wrapped with its length. Each failing step returns null.
 */
#include "world/AudioAssets.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/audio/AudioSynth.h"

namespace Game {

std::shared_ptr<const AudioClipAsset> ReadAudioClipAsset(const std::string& address) {
    engine::Engine* engine = engine::Engine::TryGet();
    // Addresses are bare names: nothing may climb out of the audio folder.
    if (!engine || address.empty() || address.find_first_of("/\\") != std::string::npos || address == "." ||
        address == "..")
        return nullptr;
    std::filesystem::path file = engine->Config().contentDir / "audio" / (address + ".json");
    std::error_code ec;
    // The error_code overload makes a failed file check count as "not a file" instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec))
        return nullptr;
    auto clip = engine::AudioClipLibrary::Load(file, address);
    if (!clip)
        return nullptr;
    auto asset = std::make_shared<AudioClipAsset>();
    asset->address = address;
    // The length has to be read before the clip pointer is moved away on the next line.
    asset->length = static_cast<float>(clip->length());
    asset->clip = std::move(clip);
    return asset;
}

}  // namespace Game
