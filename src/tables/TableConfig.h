#pragma once

#include <string>
#include <vector>

#include "tables/BaseTable.h"

namespace Game {

// The list of tables to load: row class names in loading order.
class TableConfig : public BaseTable {
  public:
    std::vector<std::string> tables;
};

}  // namespace Game
