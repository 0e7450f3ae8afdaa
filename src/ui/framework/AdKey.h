#pragma once

#include <optional>
#include <string_view>

namespace Game {

// The rewarded adverts the game offers. The name of a key is its name in the advert configuration and
// in the tracking messages, so the names are spelt as the host expects them.
enum class AdKey : int {
    none = 0,  // every key without a configured unit plays under this one
    game_start = 1,
    spell_upgrade = 2,
    spell_roll = 3,
    purchase_roll = 4,
    free_gold = 5,
    reward_double = 6,
    wp_add = 7,
    gift_reset = 8,
    reborn = 9,
    spell_all = 10,
    gift_upgrade = 11,
    daily_reward = 12,
    recover_HP = 13,
    afk_reward = 14,
};

inline constexpr int kAdKeyCount = 15;

// "none" for a value outside the keys.
std::string_view AdKeyName(AdKey key);
std::optional<AdKey> AdKeyFromName(std::string_view name);

}  // namespace Game
