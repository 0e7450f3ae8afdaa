/*
 * Holds the shop's saved state: ShopData owns a list of diamond packs and a list of coin packs,
 * and RecordIO saves and loads them through the VisitMembers listings. The quoted names are the
 * JSON keys, so they must stay as they are for existing profiles to load.
 */
#pragma once

#include <string>
#include <vector>

#include "core/GlobalEnum.h"
#include "progression/records/RecordIO.h"

namespace Game {

// A diamond pack; FirstBuy: the first purchase is still doubled.
struct ShopDiamondInfo {
    static constexpr bool kProfileRecord = true;
    int DiamondId = 0;
    bool FirstBuy = false;
    // Kept as text; a JSON number here is refused on loading and the price stays empty.
    std::string Price;
    int ImageId = 0;
    int RewardNum = 0;
    bool operator==(const ShopDiamondInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("DiamondId", self.DiamondId);
        v("FirstBuy", self.FirstBuy);
        v("Price", self.Price);
        v("ImageId", self.ImageId);
        v("RewardNum", self.RewardNum);
    }
};

// A coin pack; DailyLimit is the advert uses left today.
struct ShopGoldInfo {
    static constexpr bool kProfileRecord = true;
    int GoldId = 0;
    // Saved as a number, so the order of the enum's values matters to existing profiles.
    GlobalEnum::CostType LockCostType = GlobalEnum::CostType::AD;
    int DailyLimit = 0;
    int LimitTime = 0;
    int ImageId = 0;
    int RewardNum = 0;
    int CostNum = 0;
    bool operator==(const ShopGoldInfo&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("GoldId", self.GoldId);
        v("LockCostType", self.LockCostType);
        v("DailyLimit", self.DailyLimit);
        v("LimitTime", self.LimitTime);
        v("ImageId", self.ImageId);
        v("RewardNum", self.RewardNum);
        v("CostNum", self.CostNum);
    }
};

// Unlike the packs in GiftData, the lists are not optional: a shop without packs is saved as two
// empty arrays.
struct ShopData {
    static constexpr bool kProfileRecord = true;
    std::vector<ShopDiamondInfo> ShopDiamondInfos;
    std::vector<ShopGoldInfo> ShopGoldInfos;
    bool operator==(const ShopData&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("ShopDiamondInfos", self.ShopDiamondInfos);
        v("ShopGoldInfos", self.ShopGoldInfos);
    }
};

}  // namespace Game
