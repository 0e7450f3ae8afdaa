#include "tables/TableManager.h"

#include "world/LoaderAssetMgr.h"

namespace Game {

void TableManager::InjectFields(Injection::Injector& injector) {
    m_LoaderAssetMgr = injector.Get<LoaderAssetMgr>();
}

}  // namespace Game
