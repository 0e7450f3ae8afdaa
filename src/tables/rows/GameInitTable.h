/*
 * Declares the single wide row of start-up values and names its container; the row holds data
 * only.
 */
#pragma once

#include <string>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// The start-up row.
namespace Game {

// The defaults of a new profile and the daily advert limits (row 101).
struct GameInitTable : BaseTable {
    std::string Version;
    // The in-class zeros here and below give a newly built row defined numbers before any text is
    // read into it.
    int AdsNum = 0;  // adverts per day
    int AdsRewardCoin = 0;
    int AdsCoinLimitTimes = 0;
    // The body strength pair puts the limit before the reward, the reverse of the coin pair above,
    // so take care when matching columns by position.
    int AdsBodyStrengthLimitTimes = 0;
    int AdsRewardBodyStrength = 0;
    int Gold = 0;  // starting coins
    int ResetTalentAdsNum = 0;
    int RelifeAdsNum = 0;
    int TakeAllSkillAdsNum = 0;
    int TalentNum = 0;
    int MapStartId = 0;       // first unlocked map
    int MaxBodyStrength = 0;  // power cap
    int InitialBodyStrength = 0;
    int PhysicalRecovery = 0;
    int InitialFragment = 0;
    int InitialDiamond = 0;
    int InitialAdticket = 0;
    int DiamondAdticketCost = 0;
    int DiamondAdticketReward = 0;
    int DiamondBodyStrengthCost = 0;
    int DiamondBodyStrengthReward = 0;
    // The class name comes first, then each field once in declaration order; a new column has to
    // keep both lists in step.
    TABLE_ROW(GameInitTable, Version, AdsNum, AdsRewardCoin, AdsCoinLimitTimes, AdsBodyStrengthLimitTimes,
              AdsRewardBodyStrength, Gold, ResetTalentAdsNum, RelifeAdsNum, TakeAllSkillAdsNum, TalentNum,
              MapStartId, MaxBodyStrength, InitialBodyStrength, PhysicalRecovery, InitialFragment,
              InitialDiamond, InitialAdticket, DiamondAdticketCost, DiamondAdticketReward,
              DiamondBodyStrengthCost, DiamondBodyStrengthReward)
};
using GameInitTables = TableContainer<GameInitTable>;

}  // namespace Game
