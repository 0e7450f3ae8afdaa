/*
 * Throws knives one after another along the angle the joystick event last reported. The
 * subscription made in Init keeps rotateAngle current until Dispose releases it. Each knife reads
 * that angle and the hero's position when its item is set up, so knives of one volley can differ
 * in both, while pierce and speed are copied earlier, when its spawn runs.
 */
#include "skills/weapons/Skill30004.h"

#include "battle/player/PlayerView.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "ui/motion/ViewHelp.h"

namespace Game {

void Skill30004View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
    rotateAngle = kStartAngle;
    // The callback captures this view, so the handle must be released before the view is reused.
    joystickHandle_ =
        EventManager::GameInputJoystickAngleEvent.Subscribe([this](float angle) { rotateAngle = angle; });
}

void Skill30004View::Dispose() {
    joystickHandle_.Release();
    SkillExcuteCDView::Dispose();
}

// No firing sound: the knives leave silently.
void Skill30004View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    CopyDurationCd(model);
    Penetrate = model.Penetrate();
    Amount = model.Amount();
    SetSpeed(model.Speed());
}

void Skill30004View::Excute() {
    for (int i = 0; i < Amount; ++i)
        Enqueue([this, i] { Spawn(i); });
}

engine::Vec3 Skill30004View::LaunchPosition(int index) const {
    engine::Vec3 pos = HeroPosition();
    const PlayerView* hero = Target();
    if (index == 0 || !hero)
        return pos;
    // With StopDir::Y a later knife shifts in x by up to 0.45 either way and keeps its y; XY
    // shifts both, and a value not tested here shifts neither.
    const StopDir dir = hero->GetStopDir();
    if (dir == StopDir::Y || dir == StopDir::XY)
        pos.x += Tools::RandomFloat(-xoffset, xoffset);
    if (dir == StopDir::X || dir == StopDir::XY)
        pos.y += Tools::RandomFloat(-yoffset, yoffset);
    return pos;
}

void Skill30004View::Spawn(int index) {
    const int penetrate = Penetrate;
    const float flySpeed = Speed();
    SpawnItem<Skill30004ItemView>([this, index, penetrate, flySpeed](Skill30004ItemView& item) {
        item.Pause(false);
        item.SetPosition(LaunchPosition(index));
        item.Penetrate = penetrate;
        item.SetSpeed(flySpeed);
        item.SetLocalEulerAngles({0.f, 0.f, rotateAngle});
        ViewHelp::Move(item, item.Position(), false);
    });
}

void Skill30004View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30004ItemView*>(trigger);
    if (!item || !HasItem(item))
        return;
    if (IsMonsterView(other))
        AttackOther(item, other);
    SendTriggerEnterEvent(item, other);
    // Contacts with things other than monsters cost a pierce too.
    if (--item->Penetrate < 0)
        RemoveItem(item);
}

}  // namespace Game
