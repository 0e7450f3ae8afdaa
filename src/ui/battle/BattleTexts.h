#pragma once

namespace Game {

// LanguagesTable rows of the battle screens.
namespace BattleTexts {
inline constexpr int Level = 10069;           // "Lv"
inline constexpr int LevelUpTitle = 10120;    // "Level up!"
inline constexpr int Reroll = 10121;          // "Re-roll"
inline constexpr int TakeAll = 10122;         // "Take all"
inline constexpr int NewSkill = 10123;        // "New!"
inline constexpr int TreasureTitle = 10124;   // "Treasure!"
inline constexpr int Claim = 10125;           // "Claim"
inline constexpr int Double = 10126;          // "Double"
inline constexpr int FullHeal = 10127;        // "Full heal"
inline constexpr int AdNotAvailable = 10128;  // the advert was not finished; nothing was given
}  // namespace BattleTexts

}  // namespace Game
