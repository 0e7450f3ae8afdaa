/*
 * Sends items from the hero towards a chosen point and freezes each monster they touch until the
 * volley is taken back. Excute queues a Spawn per item, OnItemTrigger handles what an item meets,
 * and DisposeAllItems undoes the freezes. The guid list joins the last two: a monster is listed as
 * it is frozen, and only listed ones are thawed.
 */
#include "skills/weapons/Skill30017.h"

#include <algorithm>

#include "battle/monster/MonsterEntity.h"
#include "ui/motion/ViewHelp.h"
#include "world/EntityMgr.h"

namespace Game {

void Skill30017View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
    others.clear();
}

void Skill30017View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    CopyDurationCd(model);
    Scope = model.Scope();
    Amount = Skill30017::kAmount;
    // Already in field units: no table speed to scale.
    SetSpeed(Skill30017::kSpeed);
}

void Skill30017View::Excute() {
    for (int i = 0; i < Amount; ++i)
        Enqueue([this] { Spawn(); });
}

void Skill30017View::Spawn() {
    const engine::Vec3 aim = RandomMonsterOrScreenPoint();
    SpawnItem<Skill30017ItemView>([this, aim](Skill30017ItemView& item) {
        PlaceAtHero(item, Speed());
        item.SetScale({Scope, Scope, Scope});
        ViewHelp::Move(item, aim, true);
    });
}

void Skill30017View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30017ItemView*>(trigger);
    if (!item || !HasItem(item) || !other)
        return;
    if (IsMonsterView(other)) {
        auto* monster = entityMgr ? dynamic_cast<MonsterEntity*>(entityMgr->GetEntity(other)) : nullptr;
        // Without the guid check, a monster touched again would be listed twice and thawed twice.
        if (!monster || std::find(others.begin(), others.end(), monster->Guid()) != others.end())
            return;
        others.push_back(monster->Guid());
        monster->Freeze(true);
    } else if (IsBorder(other)) {
        RemoveItem(item);
    } else {
        SendTriggerEnterEvent(item, other);
    }
}

void Skill30017View::DisposeAllItems() {
    SkillExcuteCDView::DisposeAllItems();
    // The list is emptied before the first thaw, so a repeated call finds nothing left to undo.
    std::vector<int> frozen = std::move(others);
    others.clear();
    for (int guid : frozen)
        if (auto* monster = entityMgr ? dynamic_cast<MonsterEntity*>(entityMgr->GetEntity(guid)) : nullptr)
            monster->Freeze(false);
}

}  // namespace Game
