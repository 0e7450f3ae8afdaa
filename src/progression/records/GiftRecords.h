/*
 * Holds the gift offers as plain values that RecordIO saves to JSON and loads back. GiftData is
 * the root: it owns the packs as optionals, and the packs own their reward lists by value, so
 * copying or comparing it covers the whole tree. One VisitMembers listing per struct serves both
 * directions, with the quoted names as JSON keys. A member left out of its listing is neither
 * saved nor loaded, and after a name is changed, values saved under the old one read as missing.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalEnum.h"
#include "progression/records/RecordIO.h"

namespace Game {

// The gift packs' saved state. Each pack record is absent (null when saved) until the gift manager
// first creates it.

// The newcomer pack.
struct TyroInfo {
    // The Record concept in RecordIO.h looks for this constant; without it the struct is not taken
    // as a record and VisitMembers is not called.
    static constexpr bool kProfileRecord = true;
    int ID = 0;
    bool IsBuy = false;
    std::string Price;
    int Award1Type = 0;
    int Award1Num = 0;
    int Award2Type = 0;
    int Award2Num = 0;
    int Award3Type = 0;
    int Award3Num = 0;
    int HeroID = 0;
    // Compares member by member, so a new member joins the comparison by itself but still has to
    // be added to VisitMembers by hand.
    bool operator==(const TyroInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("ID", self.ID);
        v("IsBuy", self.IsBuy);
        v("Price", self.Price);
        v("Award1Type", self.Award1Type);
        v("Award1Num", self.Award1Num);
        v("Award2Type", self.Award2Type);
        v("Award2Num", self.Award2Num);
        v("Award3Type", self.Award3Type);
        v("Award3Num", self.Award3Num);
        v("HeroID", self.HeroID);
    }
};

// One reward of a first-recharge day. AwardState: 0 locked, 2 ready to take, 1 taken.
struct FirstRechargeGiftInfo {
    static constexpr bool kProfileRecord = true;
    int RewardId = 0;
    int RewardNum = 0;
    // Saved as its underlying number, so renumbering the enum would change what existing profiles
    // mean.
    GlobalEnum::RewardType RewardType = GlobalEnum::RewardType::Coin;
    std::string IconId;
    int AwardState = 0;
    bool operator==(const FirstRechargeGiftInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("RewardId", self.RewardId);
        v("RewardNum", self.RewardNum);
        v("RewardType", self.RewardType);
        v("IconId", self.IconId);
        v("AwardState", self.AwardState);
    }
};

// The first-recharge gift: rewards by day id.
struct FirstInfo {
    static constexpr bool kProfileRecord = true;
    std::string GiftPrice;
    bool Repeat = false;
    GlobalEnum::CostType CostType = GlobalEnum::CostType::Money;
    // Saved as an object with the day ids as text keys: day 2 becomes "2" with its array of
    // rewards. On loading, a key that is not a number is left out together with its rewards.
    std::map<int, std::vector<FirstRechargeGiftInfo>> RechargeGiftInfoDic;
    bool IsBuy = false;
    bool operator==(const FirstInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("GiftPrice", self.GiftPrice);
        v("Repeat", self.Repeat);
        v("CostType", self.CostType);
        v("RechargeGiftInfoDic", self.RechargeGiftInfoDic);
        v("IsBuy", self.IsBuy);
    }
};

// The daily hero gift. RandomHeroState 1 = bought.
struct EveryInfo {
    static constexpr bool kProfileRecord = true;
    int ADUsedNum = 0;
    GlobalEnum::CostType CostType = GlobalEnum::CostType::AD;
    int ADRefreshLimit = 0;
    // The lists of this record are loaded independently. An entry of the wrong type is left out
    // and the later ones move up, so [3, "x", 5] loads as [3, 5].
    std::vector<int> HeroPool;
    int RandomCount = 0;
    std::vector<int> CostNum;
    std::vector<int> RandomHero;
    std::vector<int> RandomHeroState;
    int DistanceSecondDayTime = 0;  // seconds to the next midnight
    bool operator==(const EveryInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("ADUsedNum", self.ADUsedNum);
        v("CostType", self.CostType);
        v("ADRefreshLimit", self.ADRefreshLimit);
        v("HeroPool", self.HeroPool);
        v("RandomCount", self.RandomCount);
        v("CostNum", self.CostNum);
        v("RandomHero", self.RandomHero);
        v("RandomHeroState", self.RandomHeroState);
        v("DistanceSecondDayTime", self.DistanceSecondDayTime);
    }
};

// The month card.
struct MonthInfo {
    static constexpr bool kProfileRecord = true;
    bool Buy = false;
    bool AllTake = false;
    bool CurDayTake = false;
    int CurDayIndex = 0;
    bool operator==(const MonthInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Buy", self.Buy);
        v("AllTake", self.AllTake);
        v("CurDayTake", self.CurDayTake);
        v("CurDayIndex", self.CurDayIndex);
    }
};

// One step of the hunting fund, taken once enough monsters have been killed.
struct HuntingFundItemInfo {
    static constexpr bool kProfileRecord = true;
    int Id = 0;
    int RewardId = 0;
    int RewardType = 0;
    std::string IconId;
    int RewardNum = 0;
    int TakeMonsterCount = 0;
    bool CanTake = false;
    bool Taked = false;
    bool operator==(const HuntingFundItemInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Id", self.Id);
        v("RewardId", self.RewardId);
        v("RewardType", self.RewardType);
        v("IconId", self.IconId);
        v("RewardNum", self.RewardNum);
        v("TakeMonsterCount", self.TakeMonsterCount);
        v("CanTake", self.CanTake);
        v("Taked", self.Taked);
    }
};

// The fund and its steps, kept in saved order. A step that is not a JSON object is dropped on
// loading; a step with one bad member stays, with that member at its default.
struct HuntingFundInfo {
    static constexpr bool kProfileRecord = true;
    bool Buy = false;
    std::vector<HuntingFundItemInfo> HuntingFundItemInfos;
    bool operator==(const HuntingFundInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Buy", self.Buy);
        v("HuntingFundItemInfos", self.HuntingFundItemInfos);
    }
};

// The root of the gift state. A pack saved as null loads as absent, and so does one whose key is
// missing or whose value is not an object, when loading into a fresh GiftData.
struct GiftData {
    static constexpr bool kProfileRecord = true;
    // The Game:: prefix is needed because the member has the same name as its type and hides it
    // inside this struct.
    std::optional<Game::TyroInfo> TyroInfo;
    std::optional<Game::FirstInfo> FirstInfo;
    std::optional<Game::EveryInfo> EveryInfo;
    std::optional<Game::MonthInfo> MonthInfo;
    std::optional<Game::HuntingFundInfo> HuntingFundInfo;
    bool operator==(const GiftData&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("TyroInfo", self.TyroInfo);
        v("FirstInfo", self.FirstInfo);
        v("EveryInfo", self.EveryInfo);
        v("MonthInfo", self.MonthInfo);
        v("HuntingFundInfo", self.HuntingFundInfo);
    }
};

}  // namespace Game
