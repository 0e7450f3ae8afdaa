#pragma once

#include <string>
#include <vector>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Map decorations, drops and treasure boxes.
namespace Game {

// A decoration block of the map.
struct MapRefreshTable : BaseTable {
    float RefreshPercentPercent = 0.f;
    TABLE_ROW(MapRefreshTable, RefreshPercentPercent)
};
using MapRefreshTables = TableContainer<MapRefreshTable>;

// A breakable decoration.
struct MapItemTable : BaseTable {
    std::string Name;
    bool DropType = false;  // drops an item when broken
    int LifeValue = 0;      // hits it takes
    TABLE_ROW(MapItemTable, Name, DropType, LifeValue)
};
using MapItemTables = TableContainer<MapItemTable>;

// A drop kind.
struct PropTableTable : BaseTable {
    int Name = 0;  // text id
    int AudioId = 0;
    int Type = 0;         // DropType
    int Description = 0;  // text id
    int Value = 0;        // amount or seconds
    TABLE_ROW(PropTableTable, Name, AudioId, Type, Description, Value)
};
using PropTableTables = TableContainer<PropTableTable>;

// What a broken decoration drops at a luck value.
struct PropDropTableTable : BaseTable {
    int LuckyValue = 0;
    std::vector<int> PropId;
    std::vector<float> ProbabilityPercent;  // weights parallel to PropId
    TABLE_ROW(PropDropTableTable, LuckyValue, PropId, ProbabilityPercent)
};
using PropDropTableTables = TableContainer<PropDropTableTable>;

// What a treasure box holds at a luck value.
struct TreasureChestTableTable : BaseTable {
    int LuckyValue = 0;
    std::vector<int> SkillNum;
    std::vector<float> ProbabilityPercent;  // weights parallel to SkillNum
    std::vector<int> GoldReward;
    TABLE_ROW(TreasureChestTableTable, LuckyValue, SkillNum, ProbabilityPercent, GoldReward)
};
using TreasureChestTableTables = TableContainer<TreasureChestTableTable>;

// An older drop table, kept loadable.
struct LampDropTableTable : BaseTable {
    std::string Name;
    std::string Description;
    int LifeValue = 0;
    std::string DropTableName;
    TABLE_ROW(LampDropTableTable, Name, Description, LifeValue, DropTableName)
};
using LampDropTableTables = TableContainer<LampDropTableTable>;

}  // namespace Game
