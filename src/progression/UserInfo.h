#pragma once

#include <string>

#include "progression/records/GiftRecords.h"
#include "progression/records/RecordIO.h"
#include "progression/records/RoleRecords.h"
#include "progression/records/ShopRecords.h"
#include "progression/records/TalentRecords.h"

namespace Game {

// The saved profile: currencies, power, daily counters, map progress, settings and the sub-records of
// the hero, talent, shop and gift systems. A plain record; UserModel owns the live one and writes it
// whole. Members in saved order.
struct UserInfo {
    static constexpr bool kProfileRecord = true;

    int Power = 0;
    int PowerLimit = 0;
    int PowerRecovery = 0;  // seconds per point
    int Fragment = 0;
    int Diamond = 0;
    int AdTicket = 0;
    int ReleaseCoin = 0;
    int CostedCoin = 0;  // spent on talents since the last talent reset
    Game::AutoRoleData AutoRoleData;
    Game::RoleData RoleData;
    Game::TalentData TalentData;
    Game::ShopData ShopData;
    Game::GiftData GiftData;
    bool AudioState = true;
    int SignIndex = 0;
    std::string LastSignTime = "0/0/0";
    int TodayAdCount = 0;
    std::string LastLoginTime = "0/0/0";  // "0/0/0": a new profile
    int Ad2Coins = 0;
    int AdCoinLimitTimes = 0;
    int TodayCoinAds = 0;
    int Ad2Powers = 0;
    int AdPowerLimitTimes = 0;
    int TodayPowerAds = 0;
    int TalentNum = 0;
    int CurLanguage = 0;  // LanguageType
    int DiamondAdTicketCost = 0;
    int DiamondAdTicketReward = 0;
    int DiamondPowerCost = 0;
    int DiamondPowerReward = 0;
    int MapId = 0;
    int KillMonster = 0;
    bool FinishGuide = false;

    bool operator==(const UserInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Power", self.Power);
        v("PowerLimit", self.PowerLimit);
        v("PowerRecovery", self.PowerRecovery);
        v("Fragment", self.Fragment);
        v("Diamond", self.Diamond);
        v("AdTicket", self.AdTicket);
        v("ReleaseCoin", self.ReleaseCoin);
        v("CostedCoin", self.CostedCoin);
        v("AutoRoleData", self.AutoRoleData);
        v("RoleData", self.RoleData);
        v("TalentData", self.TalentData);
        v("ShopData", self.ShopData);
        v("GiftData", self.GiftData);
        v("AudioState", self.AudioState);
        v("SignIndex", self.SignIndex);
        v("LastSignTime", self.LastSignTime);
        v("TodayAdCount", self.TodayAdCount);
        v("LastLoginTime", self.LastLoginTime);
        v("Ad2Coins", self.Ad2Coins);
        v("AdCoinLimitTimes", self.AdCoinLimitTimes);
        v("TodayCoinAds", self.TodayCoinAds);
        v("Ad2Powers", self.Ad2Powers);
        v("AdPowerLimitTimes", self.AdPowerLimitTimes);
        v("TodayPowerAds", self.TodayPowerAds);
        v("TalentNum", self.TalentNum);
        v("CurLanguage", self.CurLanguage);
        v("DiamondAdTicketCost", self.DiamondAdTicketCost);
        v("DiamondAdTicketReward", self.DiamondAdTicketReward);
        v("DiamondPowerCost", self.DiamondPowerCost);
        v("DiamondPowerReward", self.DiamondPowerReward);
        v("MapId", self.MapId);
        v("KillMonster", self.KillMonster);
        v("FinishGuide", self.FinishGuide);
    }
};

// For SaveMgr::Load<UserInfo> and other generic readers: tolerant, never throws (notes are dropped;
// ProfileCodec::Parse keeps them).
void to_json(nlohmann::json& j, const UserInfo& info);
void from_json(const nlohmann::json& j, UserInfo& info);

}  // namespace Game
