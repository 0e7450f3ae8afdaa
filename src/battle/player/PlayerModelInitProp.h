#pragma once

#include "world/Model.h"

namespace Game {

struct RoleTableTable;

// What the hero is made from: the role row. Only the row is read.
class PlayerModelInitProp : public ModelInitPropBase {
  public:
    explicit PlayerModelInitProp(const RoleTableTable* table);
    const RoleTableTable* table = nullptr;
};

}  // namespace Game
