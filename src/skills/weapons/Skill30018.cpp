#include "skills/weapons/Skill30018.h"

#include "battle/player/PlayerEntity.h"

namespace Game {

void Skill30018ItemView::Init() {
    SkillItemView::Init();
    SetIsCollider(false);
}

void Skill30018View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
    block_.Release();
}

void Skill30018View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    // Fixed timing: the cool-down and duration talents do not stretch the shield.
    Amount = kAmount;
    Duration = kDuration;
    Cd = kCd;
}

void Skill30018View::Excute() {
    for (int i = 0; i < Amount; ++i)
        Enqueue([this] { Spawn(); });
}

void Skill30018View::Spawn() {
    SpawnItem<Skill30018ItemView>([this](Skill30018ItemView& item) {
        item.Pause(false);
        item.SetPosition(HeroPosition());
        item.GetTransform().SetParent(&GetTransform(), true);
        // One block per shield however many wreaths: a second never stacks on the first.
        if (!block_.Held())
            if (auto* hero = dynamic_cast<PlayerEntity*>(TargetEntity()))
                block_ = hero->BlockHurt();
    });
}

void Skill30018View::DisposeAllItems() {
    SkillExcuteCDView::DisposeAllItems();
    block_.Release();
}

void Skill30018View::Dispose() {
    if (!Inited())
        return;
    SkillExcuteCDView::Dispose();
    block_.Release();
}

}  // namespace Game
