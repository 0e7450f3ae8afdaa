/*
 * Sends one cross toward each chosen monster, or toward a random screen point where there is none.
 * Excute fixes the aims and queues a Spawn for each; Spawn flies the cross out by kOutDistance,
 * and the end of that leg calls TurnBack, which sends it through its starting point. Hits on
 * either leg arrive in OnItemTrigger.
 */
#include "skills/weapons/Skill30011.h"

#include <algorithm>
#include <vector>

#include "battle/monster/MonsterEntity.h"
#include "battle/player/PlayerView.h"
#include "ui/motion/ViewHelp.h"
#include "world/EntityMgr.h"
#include "world/ViewRef.h"

namespace Game {

void Skill30011View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
}

// No firing sound: the cross leaves silently.
void Skill30011View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    Cd = model.CD();
    Amount = model.Amount();
    SetSpeed(model.Speed());
}

void Skill30011View::Excute() {
    PlayerView* hero = Target();
    // Without a hero or entity manager the list holds Amount nulls, each of which becomes a random
    // point below. The max matters: a negative Amount cast to size_t would ask for an enormous
    // vector.
    std::vector<MonsterEntity*> nearest =
        hero && entityMgr ? entityMgr->GetNearEntitiesInScreen<MonsterEntity>(hero, Amount)
                          : std::vector<MonsterEntity*>(static_cast<size_t>(std::max(Amount, 0)), nullptr);
    // The aims are fixed now, when the volley starts, not when each cross leaves.
    for (MonsterEntity* monster : nearest) {
        const ViewBase* view = monster ? monster->View() : nullptr;
        const engine::Vec3 point = view ? view->Position() : RandomScreenPoint();
        Enqueue([this, point] { Spawn(point); });
    }
}

void Skill30011View::Spawn(engine::Vec3 point) {
    const float flySpeed = Speed();
    SpawnItem<Skill30011ItemView>([this, point, flySpeed](Skill30011ItemView& item) {
        PlaceAtHero(item, flySpeed);
        // Read only after PlaceAtHero, when the position is the point of the throw.
        item.MoveStartPos = item.Position();
        ViewHelp::MoveDistance(item, point, kOutDistance, true,
                               [this, ref = ViewRef<Skill30011ItemView>(&item)] {
                                   // The cross may have been taken back during the way out, and
                                   // then there is nothing to turn.
                                   if (Skill30011ItemView* live = ref.Get(); live && HasItem(live))
                                       TurnBack(*live);
                               });
    });
}

void Skill30011View::TurnBack(Skill30011ItemView& item) {
    TurnToward(item, item.MoveStartPos);
    ViewHelp::Move(item, item.MoveStartPos, false);
}

void Skill30011View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30011ItemView*>(trigger);
    if (item && HasItem(item))
        HitOrLeave(*item, other);
}

}  // namespace Game
