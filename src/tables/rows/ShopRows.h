#pragma once

#include <string>
#include <vector>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Reward items, sign-in days and the shop.
namespace Game {

// A reward item.
struct RewardItemTable : BaseTable {
    int Type = 0;  // RewardType
    std::string Name;
    int Description = 0;
    TABLE_ROW(RewardItemTable, Type, Name, Description)
};
using RewardItemTables = TableContainer<RewardItemTable>;

// One day of the sign-in calendar.
struct SignTable : BaseTable {
    int RewardId = 0;
    int RewardNum = 0;
    TABLE_ROW(SignTable, RewardId, RewardNum)
};
using SignTables = TableContainer<SignTable>;

// A shop list.
struct ShopTable : BaseTable {
    int ItemType = 0;            // RewardType of the list
    std::vector<int> ExhibitId;  // offers in display order
    TABLE_ROW(ShopTable, ItemType, ExhibitId)
};
using ShopTables = TableContainer<ShopTable>;

// A coin offer.
struct GoldShopTable : BaseTable {
    int CostType = 0;
    int CostNum = 0;
    int ShopId = 0;  // icon
    int GoldNum = 0;
    int DailyLimit = 0;  // advert uses per day
    int LimitTime = 0;
    TABLE_ROW(GoldShopTable, CostType, CostNum, ShopId, GoldNum, DailyLimit, LimitTime)
};
using GoldShopTables = TableContainer<GoldShopTable>;

// A diamond pack.
struct DiamondShopTable : BaseTable {
    int CostType = 0;
    std::string Cost;  // price text
    std::string CostId;
    int ShopId = 0;  // icon
    int RewardNum = 0;
    bool FirstDouble = false;
    TABLE_ROW(DiamondShopTable, CostType, Cost, CostId, ShopId, RewardNum, FirstDouble)
};
using DiamondShopTables = TableContainer<DiamondShopTable>;

// Kept loadable; nothing reads it.
struct ShopItemTable : BaseTable {
    int Type = 0;
    std::string Name;
    TABLE_ROW(ShopItemTable, Type, Name)
};
using ShopItemTables = TableContainer<ShopItemTable>;

}  // namespace Game
