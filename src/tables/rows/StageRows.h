#pragma once

#include <vector>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Stages, their waves and monsters, and the hero's battle levels.
namespace Game {

// One stage: its cost, length, look and the three reward lists.
struct MapTable : BaseTable {
    int LevelCost = 0;  // power to start
    int Time = 0;       // seconds
    int AudioId = 0;
    int ResId = 0;
    int MapResId = 0;  // background art
    std::vector<int> FirstRewardId;
    std::vector<int> FirstRewadNum;
    std::vector<int> CommonRewardId;
    std::vector<int> CommonRewadNum;
    std::vector<int> FailureRewardId;
    std::vector<int> FailureRewadNum;
    TABLE_ROW(MapTable, LevelCost, Time, AudioId, ResId, MapResId, FirstRewardId, FirstRewadNum,
              CommonRewardId, CommonRewadNum, FailureRewardId, FailureRewadNum)
};
using MapTables = TableContainer<MapTable>;

// One wave group of a stage.
struct MonsterRefreshTable : BaseTable {
    float Interval = 0.f;  // seconds between spawns
    std::vector<int> MonsterId;
    std::vector<int> MonsterNum;  // parallel to MonsterId
    float HPPercent = 0.f;
    float DamagePercent = 0.f;
    float SpeedPercent = 0.f;
    std::vector<int> DropId;
    std::vector<float> DropProbabilityPercent;  // parallel to DropId
    int SpecialMonster = 0;                     // formation group; 0 none
    TABLE_ROW(MonsterRefreshTable, Interval, MonsterId, MonsterNum, HPPercent, DamagePercent, SpeedPercent,
              DropId, DropProbabilityPercent, SpecialMonster)
};
using MonsterRefreshTables = TableContainer<MonsterRefreshTable>;

// One monster kind.
struct MonsterTableTable : BaseTable {
    int LifeValue = 0;
    int Damage = 0;
    float CD = 0.f;  // seconds between contact hits
    float Speed = 0.f;
    int Type = 0;                 // MonsterType
    bool SuperArmorType = false;  // never knocked back
    std::vector<int> DropId;
    std::vector<float> DropProbabilityPercent;
    float Mass = 0.f;
    TABLE_ROW(MonsterTableTable, LifeValue, Damage, CD, Speed, Type, SuperArmorType, DropId,
              DropProbabilityPercent, Mass)
};
using MonsterTableTables = TableContainer<MonsterTableTable>;

// A formation group.
struct SpecialMonsterTable : BaseTable {
    int MonsterId = 0;
    int ShapeType = 0;  // SpecialGroupType
    int Duration = 0;   // seconds
    int MonsterCount = 0;
    TABLE_ROW(SpecialMonsterTable, MonsterId, ShapeType, Duration, MonsterCount)
};
using SpecialMonsterTables = TableContainer<SpecialMonsterTable>;

// An older formation table, kept loadable.
struct SpcialMonsterTable : BaseTable {
    int MonsterId = 0;
    std::vector<int> RefreshTimeCount;
    int Duration = 0;
    int MonsterCount = 0;
    TABLE_ROW(SpcialMonsterTable, MonsterId, RefreshTimeCount, Duration, MonsterCount)
};
using SpcialMonsterTables = TableContainer<SpcialMonsterTable>;

// The hero's levels within a battle.
struct RoleLevelTableTable : BaseTable {
    int Level = 0;
    int LevelExperience = 0;     // within this level
    int SumLevelExperience = 0;  // at the end of this level
    TABLE_ROW(RoleLevelTableTable, Level, LevelExperience, SumLevelExperience)
};
using RoleLevelTableTables = TableContainer<RoleLevelTableTable>;

}  // namespace Game
