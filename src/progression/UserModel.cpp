#include "progression/UserModel.h"

#include "core/Timer.h"
#include "world/SaveMgr.h"

namespace Game {

void UserModel::InjectFields(Injection::Injector& injector) {
    saveMgr = injector.Get<SaveMgr>();
    timer = injector.Get<Core::Timer>();
}

void UserModel::Init(const UserInfo& userInfo, const GameInitTable* initTable) {
    userInfo_ = userInfo;
    if (initTable)
        initTable_ = *initTable;
    initialised_ = true;
}

void UserModel::Dispose() {
    saveMgr = nullptr;
    timer = nullptr;
    initialised_ = false;
}

}  // namespace Game
