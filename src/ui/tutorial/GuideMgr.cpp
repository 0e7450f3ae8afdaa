/*
 * Answers whether adverts are waived, looking the player profile up in the injection context held
 * between InjectFields and Dispose.
 */
#include "ui/tutorial/GuideMgr.h"

#include "core/GameConfig.h"
#include "core/Timer.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "world/injection/Context.h"

namespace Game {

void GuideMgr::InjectFields(Injection::Injector& injector) {
    timer = injector.Get<Core::Timer>();
    tableMgr = injector.Get<TableManager>();
    context_ = &injector.GetContext();
}

bool GuideMgr::CanSkipAd() const {
    // Looked up afresh on every call; without a context or a profile the answer is false.
    const UserModel* user = context_ ? context_->TryGet<UserModel>() : nullptr;
    return tutorialRuns_ && user && !user->FinishGuide() && user->MapId() == GameConfig::GameGuideMapId;
}

const GuideTable* GuideMgr::CurGuideTable() const {
    return nullptr;
}

void GuideMgr::Dispose() {
    timer = nullptr;
    tableMgr = nullptr;
    context_ = nullptr;
}

}  // namespace Game
