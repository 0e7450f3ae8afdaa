/*
 * Declares the row that describes a tutorial step, data only, and names its container.
 */
#pragma once

#include <string>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// Tutorial steps.
namespace Game {

// One tutorial step; ids are consecutive.
struct GuideTable : BaseTable {
    // Held as a number, not as the text itself.
    int Description = 0;  // bubble text
    bool GamePause = false;
    std::string HF;
    int GuideMaskShapeType = 0;
    int GuideDataType = 0;
    // A two-way flag, unlike the int type selectors around it.
    bool GuideType = false;
    int DecoratorType = 0;
    int Conditions = 0;
    TABLE_ROW(GuideTable, Description, GamePause, HF, GuideMaskShapeType, GuideDataType, GuideType,
              DecoratorType, Conditions)
};
using GuideTables = TableContainer<GuideTable>;

}  // namespace Game
