/*
 * Converts between advert keys and their names through one table indexed by the key's value.
 */
#include "ui/framework/AdKey.h"

#include <array>

namespace Game {
namespace {

// The order must follow the enum values, since both directions use the position as the key.
constexpr std::array<std::string_view, kAdKeyCount> kNames{
    "none",      "game_start",    "spell_upgrade", "spell_roll", "purchase_roll",
    "free_gold", "reward_double", "wp_add",        "gift_reset", "reborn",
    "spell_all", "gift_upgrade",  "daily_reward",  "recover_HP", "afk_reward",
};

}  // namespace

std::string_view AdKeyName(AdKey key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kAdKeyCount ? kNames[static_cast<size_t>(i)] : kNames[0];
}

std::optional<AdKey> AdKeyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<AdKey>(i);
    // An unknown name gives no value, whereas an unknown key is given the name "none".
    return std::nullopt;
}

}  // namespace Game
