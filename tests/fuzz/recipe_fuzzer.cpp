#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzLog.h"
#include "engine/audio/AudioSynth.h"

// The input is a sound recipe, read as AudioClipLibrary reads a file; short clips are synthesised too
// (long ones would only slow the run, not reach other code).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enginefuzz::QuietCheckedLog();
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded())
        return 0;
    std::string error;
    auto clip = engine::PlanClip(doc, "fuzz", error);
    if (!clip)
        return 0;
    constexpr int64_t kMaxFramesToMake = 2 * 48000;
    if (clip->Frames() <= kMaxFramesToMake)
        (void)clip->Samples();
    return 0;
}
