#pragma once

#include <string>
#include <vector>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Heroes, their levels, talents and idle rewards.
namespace Game {

// A hero.
struct RoleTableTable : BaseTable {
    std::string HF;
    int Name = 0;       // text id
    int ShowOrder = 0;  // roster order
    bool Lock = false;  // starts locked
    int CostType = 0;
    int UnlockCost = 0;
    int DisintegrateFragment = 0;  // paid for a duplicate
    int Description = 0;
    int LifeValue = 0;
    float Mass = 0.f;
    float Speed = 0.f;
    float PickupRange = 0.f;
    int ExclusiveSkillId = 0;                 // own weapon
    std::vector<int> TalentId;                // TalentType values
    std::vector<float> PassiveEffectPercent;  // parallel to TalentId
    int PassiveDescription = 0;
    TABLE_ROW(RoleTableTable, HF, Name, ShowOrder, Lock, CostType, UnlockCost, DisintegrateFragment,
              Description, LifeValue, Mass, Speed, PickupRange, ExclusiveSkillId, TalentId,
              PassiveEffectPercent, PassiveDescription)
};
using RoleTableTables = TableContainer<RoleTableTable>;

// A hero's levelling costs and bonuses; the row id is the hero id.
struct RoleFragmentTable : BaseTable {
    std::string Hf;
    std::vector<int> Lv;
    std::vector<int> FragmentCost;
    std::vector<int> CoinCost;
    std::vector<float> StartAttributePercent;
    std::vector<int> AttributeType;  // TalentType values
    float CardinalityPercent = 0.f;
    std::vector<float> LvAttribute;
    TABLE_ROW(RoleFragmentTable, Hf, Lv, FragmentCost, CoinCost, StartAttributePercent, AttributeType,
              CardinalityPercent, LvAttribute)
};
using RoleFragmentTables = TableContainer<RoleFragmentTable>;

// A talent; the row id is its TalentType.
struct TalentTableTable : BaseTable {
    std::string HfName;
    int TalentName = 0;
    int Order = 0;  // display order; 0 hidden
    bool Lock = false;
    int Description = 0;
    std::string HfDescription;
    int TypeInfo = 0;
    std::vector<int> Level;
    bool DataType = false;  // percentage
    std::vector<float> GradeValuePercent;
    std::vector<int> LevelConsumeGold;
    std::string CoinAddition;
    TABLE_ROW(TalentTableTable, HfName, TalentName, Order, Lock, Description, HfDescription, TypeInfo, Level,
              DataType, GradeValuePercent, LevelConsumeGold, CoinAddition)
};
using TalentTableTables = TableContainer<TalentTableTable>;

// Idle expedition rewards (row 101).
struct AutoBattleTable : BaseTable {
    std::vector<int> RewardId;
    std::vector<int> RewardNum;
    float PerRoleRewardPercent = 0.f;
    float PerStarRewardPercent = 0.f;
    TABLE_ROW(AutoBattleTable, RewardId, RewardNum, PerRoleRewardPercent, PerStarRewardPercent)
};
using AutoBattleTables = TableContainer<AutoBattleTable>;

}  // namespace Game
