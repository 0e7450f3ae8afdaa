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
    ViewBase* nearestView = nearest ? nearest->View() : nullptr;
    const engine::Vec3 aim = nearestView
                                 ? nearestView->Position()
                                 : ViewHelp::RandomScreenPos(hero ? &hero->GetTransform() : nullptr, {});
    for (int i = 0; i < Amount; ++i) {
        Enqueue([this, i, aim] {
            PlayerView* h = Target();
            Spawn(i == 0 ? aim : ViewHelp::RandomScreenPos(h ? &h->GetTransform() : nullptr, {}));
        });
    }
}

void Skill30002View::Spawn(engine::Vec3 point) {
    const int penetrate = Penetrate;
    const float flySpeed = Speed();
    SpawnItem<Skill30002ItemView>([this, point, penetrate, flySpeed](Skill30002ItemView& item) {
        item.ReportBorder();
        item.Pause(false);
        item.SetPosition(HeroPosition());
        item.SetSpeed(flySpeed);
        item.Penetrate = penetrate;
        ViewHelp::Move(item, point, true, {}, kArrivedDistance);
    });
}

void Skill30002View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30002ItemView*>(trigger);
    if (!item || !HasItem(item))
        return;
    if (IsMonsterView(other)) {
        AttackOther(item, other);
        SendTriggerEnterEvent(item, other);
        ShowHitEffect(HitKey, other->Position());
    } else if (IsBorder(other)) {
        RemoveItem(item);
        return;
    } else {
        SendTriggerEnterEvent(item, other);
    }
    if (--item->Penetrate < 0)
        RemoveItem(item);
}

}  // namespace Game
