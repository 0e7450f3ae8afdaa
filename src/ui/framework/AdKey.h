#pragma once

namespace Game {

// The rewarded adverts a screen can ask for (UIBasePanel::PlayAdOrExchange); the advert service maps
// each to its placement and counts its views.
namespace AdKey {
inline constexpr int spell_roll = 1;     // re-roll the level-up offers
inline constexpr int spell_all = 2;      // take every level-up offer
inline constexpr int reward_double = 3;  // double a treasure box
inline constexpr int recover_HP = 4;     // a full heal instead of a treasure box
}  // namespace AdKey

}  // namespace Game
