/*
 * Puts a full circle of items around the hero in one volley and strikes the monsters they touch.
 * Excute gets the points from ViewHelp and hands each to Spawn, which places an item and starts it
 * turning. Contacts come back through OnItemTrigger. LevelUp supplies Scope, Amount and the speed,
 * so it has to run before Excute.
 */
#include "skills/weapons/Skill30010.h"

#include <vector>

#include "battle/player/PlayerView.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/motion/ViewHelp.h"

namespace Game {

void Skill30010ItemView::Init() {
    SkillItemView::Init();
    engine::SceneObject* child = GetObject().FindChild(kParticlePath);
    engine::ParticleSystem* glow = child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
    // Without the child, particleSystem keeps whatever the base Init left in it.
    if (!glow) {
        engine::Log::Error("Skill30010ItemView " + GetObject().Name() + ": no particle system at " +
                           kParticlePath);
        return;
    }
    // Pause and play act on the trail, whatever else the template carries.
    particleSystem = glow;
}

void Skill30010View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    CopyDurationCd(model);
    Scope = model.Scope();
    Amount = model.Amount();
    SetSpeed(model.Speed());
}

void Skill30010View::Excute() {
    const PlayerView* hero = Target();
    if (!hero)
        return;
    for (const engine::Vec3& point : ViewHelp::AverageCircle(*this, *hero, Scope, Amount))
        Spawn(point);
}

void Skill30010View::Spawn(engine::Vec3 localPoint) {
    SpawnItem<Skill30010ItemView>([this, localPoint](Skill30010ItemView& item) {
        // Looked up again rather than captured, so no pointer to a departed hero is kept.
        PlayerView* hero = Target();
        if (!hero)
            return;
        engine::Transform& root = hero->Root() ? *hero->Root() : hero->GetTransform();
        // The parent comes first, because the position and angles below are relative to it.
        item.SetParent(&GetTransform());
        item.SetLocalPosition(localPoint);
        item.SetLocalEulerAngles({});
        item.Pause(false);
        ViewHelp::RotateAroundTarget(item, root, Speed(), Scope);
    });
}

void Skill30010View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30010ItemView*>(trigger);
    if (!item || !HasItem(item) || !other)
        return;
    if (IsMonsterView(other))
        AttackOther(item, other);
    SendTriggerEnterEvent(item, other);
}

}  // namespace Game
