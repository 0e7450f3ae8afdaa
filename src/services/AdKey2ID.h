#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/AdKey.h"

namespace Game {

// The publisher's advert configuration: one unit id per key from game_start to afk_reward, under the
// key's own name. A member missing from the text reads as empty (the key then plays the test unit).
struct AdKey2ID {
    static constexpr int kFirstKey = static_cast<int>(AdKey::game_start);
    std::array<std::string, kAdKeyCount - kFirstKey> ids;

    const std::string& UnitOf(AdKey key) const { return ids[static_cast<size_t>(key) - kFirstKey]; }

    // None (logged) when the text is not a JSON object.
    static std::optional<AdKey2ID> Parse(std::string_view text);
};

}  // namespace Game
