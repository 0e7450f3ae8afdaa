#pragma once

#include <string>
#include <vector>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Gift packs and what they pay.
namespace Game {

// The daily hero gift.
struct DailyGiftTable : BaseTable {
    bool Repeat = false;
    std::string Name;
    int CostType = 0;
    int RefreshLimit = 0;
    std::vector<int> ItemId;  // hero pool
    int RandomCount = 0;
    std::vector<int> ItemNum;
    std::vector<int> Cost;  // one hero then all
    TABLE_ROW(DailyGiftTable, Repeat, Name, CostType, RefreshLimit, ItemId, RandomCount, ItemNum, Cost)
};
using DailyGiftTables = TableContainer<DailyGiftTable>;

// The first recharge gift (row 204).
struct FirstRechargeGiftTable : BaseTable {
    bool Repeat = false;
    std::string Name;
    std::string DailyReward;
    int CostType = 0;
    std::string Cost;  // price text
    std::string CostId;
    TABLE_ROW(FirstRechargeGiftTable, Repeat, Name, DailyReward, CostType, Cost, CostId)
};
using FirstRechargeGiftTables = TableContainer<FirstRechargeGiftTable>;

// What the first recharge pays.
struct FirstRechargeRewardTable : BaseTable {
    std::vector<int> RewardId;
    std::vector<int> RewardNum;
    TABLE_ROW(FirstRechargeRewardTable, RewardId, RewardNum)
};
using FirstRechargeRewardTables = TableContainer<FirstRechargeRewardTable>;

// The newcomer pack.
struct NewPlayerGiftTable : BaseTable {
    bool Repeat = false;
    std::string Name;
    std::vector<int> ItemId;
    std::vector<int> ItemNum;
    int CostType = 0;
    std::string Cost;  // price text
    std::string CostId;
    TABLE_ROW(NewPlayerGiftTable, Repeat, Name, ItemId, ItemNum, CostType, Cost, CostId)
};
using NewPlayerGiftTables = TableContainer<NewPlayerGiftTable>;

// Kept loadable; nothing reads it.
struct MonthlyGiftTable : BaseTable {
    bool Repeat = false;
    std::string Name;
    std::string Reward;
    int CostType = 0;
    std::string Cost;
    std::string CostId;
    TABLE_ROW(MonthlyGiftTable, Repeat, Name, Reward, CostType, Cost, CostId)
};
using MonthlyGiftTables = TableContainer<MonthlyGiftTable>;

// Month card rewards.
struct MonthRewardTable : BaseTable {
    std::vector<int> ItemId;
    std::vector<int> ItemNum;
    TABLE_ROW(MonthRewardTable, ItemId, ItemNum)
};
using MonthRewardTables = TableContainer<MonthRewardTable>;

// Kept loadable; nothing reads it.
struct HuntingFundGiftTable : BaseTable {
    bool Repeat = false;
    std::string Name;
    std::string DailyReward;
    int CostType = 0;
    std::string Cost;
    std::string CostId;
    TABLE_ROW(HuntingFundGiftTable, Repeat, Name, DailyReward, CostType, Cost, CostId)
};
using HuntingFundGiftTables = TableContainer<HuntingFundGiftTable>;

// One step of the hunting fund.
struct HuntingFundRewardTable : BaseTable {
    bool Repeat = false;
    int ReceivingCondition = 0;  // kills needed
    int ItemId = 0;
    int ItemNum = 0;
    TABLE_ROW(HuntingFundRewardTable, Repeat, ReceivingCondition, ItemId, ItemNum)
};
using HuntingFundRewardTables = TableContainer<HuntingFundRewardTable>;

}  // namespace Game
