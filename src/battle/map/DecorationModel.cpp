/*
 * Carries a block's table row, map key and index for its entity. The constructor takes key and
 * index from the creation data, and Refresh resolves the rows.
 */
#include "battle/map/DecorationModel.h"

#include "engine/log/Log.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"

namespace Game {

DecorationModel::DecorationModel(int guid, const ModelInitPropBase* prop) : GameModel(guid, prop) {
    if (auto* p = dynamic_cast<const DecorationModelInitProp*>(prop)) {
        mapKey = p->MapKey;
        mapIndex = p->MapIndex;
    }
}

void DecorationModel::Refresh() {
    // A row of another type gives null here, and the art lookup is then skipped.
    mapTable = dynamic_cast<const MapRefreshTable*>(table);
    if (!mapTable || !tableMgr)
        return;
    ArtResTable = tableMgr->GetTableById<ArtResourceTableTable>(mapTable->Id);
    if (!ArtResTable)
        engine::Log::Error("decoration block " + std::to_string(mapTable->Id) + " has no art row");
}

void DecorationModel::Dispose() {
    GameModel::Dispose();
    mapTable = nullptr;
}

}  // namespace Game
