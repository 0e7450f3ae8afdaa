#include "skills/weapons/Skill30012.h"

#include "battle/monster/MonsterEntity.h"
#include "battle/player/PlayerView.h"
#include "ui/motion/ViewHelp.h"
#include "world/EntityMgr.h"

namespace Game {

engine::Vec3 RandomMonsterOrScreenPoint(EntityMgr* entities, const PlayerView* hero) {
    MonsterEntity* monster = entities ? entities->GetRandomEntityInScreen<MonsterEntity>() : nullptr;
    if (ViewBase* v = monster ? monster->View() : nullptr)
        return v->Position();
    return ViewHelp::RandomScreenPos(hero ? &hero->GetTransform() : nullptr, {});
}

void Skill30012View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
}

void Skill30012View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    CopyDurationCd(model);
    Amount = model.Amount();
    SetSpeed(model.Speed());
}

void Skill30012View::Excute() {
    for (int i = 0; i < Amount; ++i)
        Enqueue([this] { Spawn(); });
}

std::vector<Skill30012ItemView*> Skill30012View::Bones() const {
    std::vector<Skill30012ItemView*> out;
    for (TriggerView* v : LiveItems())
        if (auto* bone = dynamic_cast<Skill30012ItemView*>(v))
            out.push_back(bone);
    return out;
}

void Skill30012View::Spawn() {
    // Drawn when the bone leaves, so a monster that came meanwhile can be its mark.
    const engine::Vec3 aim = RandomMonsterOrScreenPoint(entityMgr, Target());
    const float flySpeed = Speed();
    SpawnItem<Skill30012ItemView>([this, aim, flySpeed](Skill30012ItemView& item) {
        item.ReportBorder();
        item.Pause(false);
        item.SetPosition(HeroPosition());
        item.SetSpeed(flySpeed);
        ViewHelp::Move(item, aim, true);
    });
}

void Skill30012View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30012ItemView*>(trigger);
    if (!item || !HasItem(item) || !other)
        return;
    if (IsMonsterView(other)) {
        AttackOther(item, other);
        SendTriggerEnterEvent(item, other);
        // A kill may have ended the battle, and this view with it.
        if (Disposed() || !HasItem(item))
            return;
        // The straight flight follows the heading: turning it is the ricochet.
        const engine::Vec3 next = RandomMonsterOrScreenPoint(entityMgr, Target());
        item->GetTransform().localEulerAngles = {0.f, 0.f, ViewHelp::Heading(item->Position(), next)};
        ShowHitEffect(HitKey, other->Position());
    } else if (IsBorder(other)) {
        RemoveItem(item);
    } else {
        SendTriggerEnterEvent(item, other);
    }
}

}  // namespace Game
