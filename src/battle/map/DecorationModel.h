#pragma once

#include <string>

#include "world/GameModel.h"

namespace Game {

struct MapRefreshTable;

// What a decoration block is made from: its block row and the "x,y" key of the block it fills.
class DecorationModelInitProp : public ModelInitPropBase {
  public:
    DecorationModelInitProp(const BaseTable* table, std::string mapKey, int mapIndex = 0)
        : ModelInitPropBase(table), MapKey(std::move(mapKey)), MapIndex(mapIndex) {}

    std::string MapKey;
    int MapIndex = 0;
};

// One decoration block of the field; its art row is the one with the block row's id.
class DecorationModel : public GameModel {
  public:
    DecorationModel(int guid, const ModelInitPropBase* prop);

    void Refresh() override;
    void Dispose() override;

    // None when the creation row is not a block row.
    const MapRefreshTable* Table() const { return mapTable; }
    const std::string& MapKey() const { return mapKey; }
    int MapIndex() const { return mapIndex; }

  private:
    const MapRefreshTable* mapTable = nullptr;
    std::string mapKey;
    int mapIndex = 0;
};

}  // namespace Game
