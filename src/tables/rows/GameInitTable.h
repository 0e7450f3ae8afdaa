#pragma once

#include <nlohmann/json.hpp>

namespace Game {

// The start-up row of a new profile: currencies, power and advert limits.
struct GameInitTable {
    int Id = 0;
    int Gold = 0;
    int AdsNum = 0;
    int AdsRewardCoin = 0;
    int AdsCoinLimitTimes = 0;
    int MapStartId = 0;
    int MaxBodyStrength = 0;
    int InitialBodyStrength = 0;
    int PhysicalRecovery = 0;
    int InitialFragment = 0;
    int AdsRewardBodyStrength = 0;
    int AdsBodyStrengthLimitTimes = 0;
    int InitialAdticket = 0;
    int DiamondAdticketCost = 0;
    int DiamondAdticketReward = 0;
    int DiamondBodyStrengthCost = 0;
    int DiamondBodyStrengthReward = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameInitTable, Id, Gold, AdsNum, AdsRewardCoin,
                                                AdsCoinLimitTimes, MapStartId, MaxBodyStrength,
                                                InitialBodyStrength, PhysicalRecovery, InitialFragment,
                                                AdsRewardBodyStrength, AdsBodyStrengthLimitTimes,
                                                InitialAdticket, DiamondAdticketCost, DiamondAdticketReward,
                                                DiamondBodyStrengthCost, DiamondBodyStrengthReward)

}  // namespace Game
