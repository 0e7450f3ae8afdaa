#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Builds a clip from a recipe document (format in data/audio/README.md): layered waveforms with
// envelopes and slides for effects, note sequences and drum patterns for music. Deterministic: the
// same document always gives the same samples. None, with `error` set, for a document it cannot read.
std::shared_ptr<const AudioClip> SynthesizeClip(const nlohmann::json& recipe, const std::string& name,
                                                std::string& error);

// The same recipe read and checked now, its length known, its samples made on first need (the same
// samples SynthesizeClip makes). None, with `error` set, for a document it cannot read.
std::shared_ptr<const AudioClip> PlanClip(const nlohmann::json& recipe, const std::string& name,
                                          std::string& error);

// Recipe files, read once per file and kept for the process; each clip is synthesised when its samples
// are first needed. A missing or broken file is logged and gives none (and is tried again on the next
// request).
class AudioClipLibrary {
  public:
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, const std::string& name);
    // Cached clips (tests start from nothing).
    static void Clear();
    static size_t CachedCount();
};

}  // namespace engine
