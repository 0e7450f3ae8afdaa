#include "ui/tutorial/GuideMgr.h"

#include "core/Timer.h"
#include "tables/TableManager.h"

namespace Game {

void GuideMgr::InjectFields(Injection::Injector& injector) {
    timer = injector.Get<Core::Timer>();
    tableMgr = injector.Get<TableManager>();
}

const GuideTable* GuideMgr::CurGuideTable() const {
    return nullptr;
}

void GuideMgr::Dispose() {
    timer = nullptr;
    tableMgr = nullptr;
}

}  // namespace Game
