#include "skills/weapons/Skill30012.h"

#include "ui/motion/ViewHelp.h"

namespace Game {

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
    return LiveItemsOf<Skill30012ItemView>();
}

void Skill30012View::Spawn() {
    // Drawn when the bone leaves, so a monster that came meanwhile can be its mark.
    const engine::Vec3 aim = RandomMonsterOrScreenPoint();
    const float flySpeed = Speed();
    SpawnItem<Skill30012ItemView>([this, aim, flySpeed](Skill30012ItemView& item) {
        PlaceAtHero(item, flySpeed);
        ViewHelp::Move(item, aim, true);
    });
}

void Skill30012View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30012ItemView*>(trigger);
    if (!item || !HasItem(item) || !other)
        return;
    if (HitOrLeave(*item, other) != Contact::Monster)
        return;
    // A kill may have ended the battle, and this view with it.
    if (Disposed() || !HasItem(item))
        return;
    // Turning it is the ricochet.
    TurnToward(*item, RandomMonsterOrScreenPoint());
    ShowHitEffect(HitKey, other->Position());
}

}  // namespace Game
