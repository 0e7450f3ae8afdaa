/*
 * Runs a weapon that sends its shots at points on the screen, the first at the nearest monster.
 * Excute picks that target once and queues one Spawn per shot; Spawn places the item at the hero
 * and starts its move. Contacts then wear the item down until it is removed.
 */
#include "skills/weapons/Skill30002.h"

#include "battle/monster/MonsterEntity.h"
#include "battle/player/PlayerView.h"
#include "tables/rows/SkillRows.h"
#include "ui/motion/ViewHelp.h"
#include "world/EntityMgr.h"

namespace Game {

void Skill30002View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
}

void Skill30002View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    Cd = model.CD();
    Penetrate = model.Penetrate();
    Amount = model.Amount();
    SetSpeed(model.Speed());
    if (const ActiveSkillTableTable* row = model.SkillTable())
        AudioId = row->AudioId;
}

void Skill30002View::Excute() {
    PlayerView* hero = Target();
    MonsterEntity* nearest =
        hero && entityMgr ? entityMgr->GetNearEntityInScreen<MonsterEntity>(hero) : nullptr;
    // Hero, entity manager, monster or its view may each be missing; the first shot then gets a
    // random point as well.
    ViewBase* nearestView = nearest ? nearest->View() : nullptr;
    const engine::Vec3 aim = nearestView ? nearestView->Position() : RandomScreenPoint();
    for (int i = 0; i < Amount; ++i)
        Enqueue([this, i, aim] { Spawn(i == 0 ? aim : RandomScreenPoint()); });
}

void Skill30002View::Spawn(engine::Vec3 point) {
    const int penetrate = Penetrate;
    const float flySpeed = Speed();
    SpawnItem<Skill30002ItemView>([this, point, penetrate, flySpeed](Skill30002ItemView& item) {
        PlaceAtHero(item, flySpeed);
        item.Penetrate = penetrate;
        ViewHelp::Move(item, point, true, {}, kArrivedDistance);
    });
}

void Skill30002View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30002ItemView*>(trigger);
    if (!item || !HasItem(item))
        return;
    const Contact contact = HitOrLeave(*item, other);
    if (contact == Contact::Border)
        return;
    // Only monsters show the hit effect, but every contact other than the border costs one
    // penetration.
    if (contact == Contact::Monster)
        ShowHitEffect(HitKey, other->Position());
    // Penetrate 0 means the first such contact removes the item.
    if (--item->Penetrate < 0)
        RemoveItem(item);
}

}  // namespace Game
