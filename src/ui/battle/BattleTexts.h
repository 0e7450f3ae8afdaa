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
inline constexpr int NoRevivesLeft = 10323;   // "No revives left in this battle"
inline constexpr int PauseTitle = 10140;      // "Paused"
inline constexpr int Continue = 10141;        // "Continue"
inline constexpr int LeaveBattle = 10142;     // "Leave"
inline constexpr int Sound = 10143;           // "Sound"
inline constexpr int VictoryTitle = 10144;    // "Victory!"
inline constexpr int DefeatTitle = 10145;     // "Defeat"
inline constexpr int BackHome = 10146;        // "Back home"
inline constexpr int Revive = 10147;          // "Revive"
inline constexpr int PreBattleTitle = 10148;  // "Battle bonus"
inline constexpr int PreBattleHint = 10149;   // one bonus for this battle, for one advert
inline constexpr int BonusAttack = 10150;     // "Attack +20%"
inline constexpr int BonusLife = 10151;       // "Max life +20%"
inline constexpr int BonusSpeed = 10152;      // "Move speed +15%"
inline constexpr int NoThanks = 10153;        // "No thanks"
inline constexpr int Rewards = 10154;         // "Rewards"
}  // namespace BattleTexts

}  // namespace Game
