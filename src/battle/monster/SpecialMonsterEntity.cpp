/*
 * Gives a formation member a limited life and a course set by its formation's shape. Init books a
 * one-shot timer task that ends in the model's SelfDie, and Dispose takes it back for a member
 * that leaves earlier. Movement is set anew at each target change from the positions at that
 * moment.
 */
#include "battle/monster/SpecialMonsterEntity.h"

#include "battle/monster/MonsterModel.h"
#include "battle/views/RigidbodyView.h"
#include "core/Timer.h"
#include "ui/motion/ViewHelp.h"
#include "world/GameEntity.h"

namespace Game {

void SpecialMonsterEntity::Init() {
    MonsterEntity::Init();
    if (timer && model_)
        timer->AddTask(model_->LifeTime(), false,
                       Core::Delegate::From<&SpecialMonsterEntity::DisposeSelf>(this));
}

void SpecialMonsterEntity::DisposeSelf() {
    if (Disposed() || !model_)
        return;
    model_->SelfDie();
}

void SpecialMonsterEntity::OnTargetChangeEvent(Model* target) {
    // Record the target as every monster does, but move by the formation's shape.
    RigidbodyEntity::OnTargetChangeEvent(target);
    GameEntity* te = TargetEntity();
    RigidbodyView* v = GetRigidbodyView();
    if (!v || !te || !te->View() || !model_)
        return;
    const engine::Vec3 self = v->Position();
    const engine::Vec3 hero = te->View()->Position();
    switch (model_->SpecialGroupType()) {
        case GlobalEnum::SpecialGroupType::TopAndDown:
            // Only the side counts: from y 5 with the hero at y 1 it goes down, and at equal
            // heights it goes up.
            ViewHelp::MoveToDir(*v,
                                self.y > hero.y ? engine::Vec3{0.f, -1.f, 0.f} : engine::Vec3{0.f, 1.f, 0.f});
            break;
        case GlobalEnum::SpecialGroupType::Diagonal:
            ViewHelp::MoveToDir(*v, hero - self);
            break;
        case GlobalEnum::SpecialGroupType::Heart:
        default:
            ViewHelp::MoveToTarget(*v, *te->View());
            break;
    }
}

void SpecialMonsterEntity::Dispose() {
    // The task points at this entity, so it is removed before the base class tears the rest down.
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&SpecialMonsterEntity::DisposeSelf>(this));
    MonsterEntity::Dispose();
}

}  // namespace Game
