#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Game {

// The saved profile. This slice holds the fields a new profile is filled with at first launch; the
// profile model adds the rest of the record.
struct UserInfo {
    std::string LastLoginTime = "0/0/0";
    std::string LastSignTime = "0/0/0";
    int SignIndex = 0;
    int ReleaseCoin = 0;
    int TodayAdCount = 0;
    int Ad2Coins = 0;
    int AdCoinLimitTimes = 0;
    int MapId = 0;
    int PowerLimit = 0;
    int Power = 0;
    int PowerRecovery = 0;
    int Fragment = 0;
    int Ad2Powers = 0;
    int AdPowerLimitTimes = 0;
    int AdTicket = 0;
    int DiamondAdTicketCost = 0;
    int DiamondAdTicketReward = 0;
    int DiamondPowerCost = 0;
    int DiamondPowerReward = 0;
    int CurLanguage = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UserInfo, LastLoginTime, LastSignTime, SignIndex, ReleaseCoin,
                                                TodayAdCount, Ad2Coins, AdCoinLimitTimes, MapId, PowerLimit,
                                                Power, PowerRecovery, Fragment, Ad2Powers, AdPowerLimitTimes,
                                                AdTicket, DiamondAdTicketCost, DiamondAdTicketReward,
                                                DiamondPowerCost, DiamondPowerReward, CurLanguage)

}  // namespace Game
