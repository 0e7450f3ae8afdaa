/*
 * Turns the advert configuration text into unit ids by looking up each key's name, tolerating bad
 * members but not a bad document.
 */
#include "services/AdKey2ID.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace Game {

std::optional<AdKey2ID> AdKey2ID::Parse(std::string_view text) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("ads: the advert configuration is not a JSON object; ignored");
        return std::nullopt;
    }
    AdKey2ID out;
    for (int k = kFirstKey; k < kAdKeyCount; ++k) {
        const std::string name(AdKeyName(static_cast<AdKey>(k)));
        auto it = doc.find(name);
        if (it == doc.end() || it->is_null())
            continue;
        if (!it->is_string()) {
            engine::Log::Warning("ads: the unit id of " + name + " is not text; it plays the test unit");
            continue;
        }
        // Shifted because ids starts at kFirstKey: that key is stored at index 0.
        out.ids[static_cast<size_t>(k - kFirstKey)] = it->get<std::string>();
    }
    return out;
}

}  // namespace Game
