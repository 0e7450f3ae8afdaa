/*
 * Ties the life of an effect entity to its clip: Init subscribes to the view's end event, PlayAnim
 * decides whether that subscription is kept, and the clip's end removes the entity from its
 * manager.
 */
#include "battle/drop/DropSkillAnimEntity.h"

#include "battle/drop/DropSkillAnimView.h"
#include "world/EntityMgr.h"

namespace Game {

DropSkillAnimView* DropSkillAnimEntity::GetAnimView() const {
    return dynamic_cast<DropSkillAnimView*>(View());
}

void DropSkillAnimEntity::Init() {
    NoModelEntity::Init();
    if (DropSkillAnimView* v = GetAnimView())
        endHandle_ = v->AnimationEndEvent.Subscribe([this](AnimationItemView*) { OnAnimationEnd(); });
}

void DropSkillAnimEntity::PlayAnim(std::string_view anim, bool rewind, bool autoDispose) {
    DropSkillAnimView* v = GetAnimView();
    if (!v || Disposed())
        return;
    v->PlayAnim(anim, rewind);
    // Once released, the subscription is not restored by a later PlayAnim with autoDispose set;
    // only Init subscribes again.
    if (!autoDispose)
        endHandle_.Release();
}

void DropSkillAnimEntity::OnAnimationEnd() {
    if (!Disposed() && entityMgr)
        entityMgr->RemoveEntity(Guid(), true);
}

void DropSkillAnimEntity::Dispose() {
    endHandle_.Release();
    NoModelEntity::Dispose();
}

}  // namespace Game
