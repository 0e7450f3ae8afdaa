#include "ui/framework/UIBaseModelPanel.h"

#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "progression/UserModel.h"
#include "world/EntityMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

void UIBaseModelPanel::InjectFields(Injection::Injector& injector) {
    CenterScaleOpenPanel::InjectFields(injector);
    // The battle's registries exist only in a battle and the profile only after start-up; home
    // screens of this family open without them.
    Injection::Context& ctx = injector.GetContext();
    playerModel = ctx.TryGet<PlayerModel>();
    entityMgr = ctx.TryGet<EntityMgr>();
    playStage = ctx.TryGet<PlayStage>();
    userModel = ctx.TryGet<UserModel>();
}

}  // namespace Game
