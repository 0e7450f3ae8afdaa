/*
 * Kills monsters on contact: the view's trigger event, held from Init to Dispose, brings the
 * touched view, which is traced back to its entity and killed if it is a living monster.
 */
#include "battle/drop/DropSkillEntity.h"

#include "battle/drop/DropSkillView.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "world/EntityMgr.h"

namespace Game {

DropSkillView* DropSkillEntity::GetSkillView() const {
    return dynamic_cast<DropSkillView*>(View());
}

void DropSkillEntity::Init() {
    NoModelEntity::Init();
    if (DropSkillView* v = GetSkillView())
        enterHandle_ = v->OnTriggerrEnterEvent.Subscribe(
            [this](TriggerView* self, ViewBase* other) { OnTriggerEnter(self, other); });
}

void DropSkillEntity::OnTriggerEnter(TriggerView*, ViewBase* other) {
    if (Disposed() || !other || !entityMgr)
        return;
    // The manager maps the touched view to its entity; anything but a monster fails the cast and
    // is ignored.
    auto* monster = dynamic_cast<MonsterEntity*>(entityMgr->GetEntity(other));
    if (!monster || monster->Disposed())
        return;
    // A dead monster touching the trigger must not die a second time.
    if (MonsterModel* m = monster->GetMonsterModel(); m && !m->IsDie())
        monster->Die();
}

void DropSkillEntity::Dispose() {
    enterHandle_.Release();
    NoModelEntity::Dispose();
}

}  // namespace Game
