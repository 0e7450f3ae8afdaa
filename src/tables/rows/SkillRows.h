#pragma once

#include <string>
#include <vector>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Weapons and passive skills.
namespace Game {

// A weapon.
struct ActiveSkillTableTable : BaseTable {
    int Name = 0;           // text id
    bool Show = false;      // can be offered
    std::string SkillName;  // model class name
    int Description = 0;
    int AudioId = 0;  // firing sound; 0 none
    bool EvolutionType = false;
    int SelfEvolutionLevel = 0;
    bool RepelType = false;  // hits knock back
    int PassiveSkillId = 0;
    std::vector<int> PathId;
    std::string SkillTableName;
    TABLE_ROW(ActiveSkillTableTable, Name, Show, SkillName, Description, AudioId, EvolutionType,
              SelfEvolutionLevel, RepelType, PassiveSkillId, PathId, SkillTableName)
};
using ActiveSkillTableTables = TableContainer<ActiveSkillTableTable>;

// A passive skill.
struct PassiveSkillTableTable : BaseTable {
    std::string HF;
    int Name = 0;
    std::string SkillName;  // model class name
    int Description = 0;
    std::vector<int> Level;
    bool DataType = false;                 // percentage
    std::vector<float> GradeValuePercent;  // bonus per level
    TABLE_ROW(PassiveSkillTableTable, HF, Name, SkillName, Description, Level, DataType, GradeValuePercent)
};
using PassiveSkillTableTables = TableContainer<PassiveSkillTableTable>;

// Kept loadable; nothing reads it.
struct SkillEvolutionTableTable : BaseTable {
    int SkillEvolutionId = 0;
    std::string SkillEvolutionName;
    std::string Description;
    std::vector<float> NumericalValuePercent;
    TABLE_ROW(SkillEvolutionTableTable, SkillEvolutionId, SkillEvolutionName, Description,
              NumericalValuePercent)
};
using SkillEvolutionTableTables = TableContainer<SkillEvolutionTableTable>;

// Kept loadable; nothing reads it.
struct SkillProbabilityTableTable : BaseTable {
    std::string Name;
    TABLE_ROW(SkillProbabilityTableTable, Name)
};
using SkillProbabilityTableTables = TableContainer<SkillProbabilityTableTable>;

}  // namespace Game
