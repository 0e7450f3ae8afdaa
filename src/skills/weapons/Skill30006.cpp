/*
 * Drops strikes on random monsters on screen, a different one for each strike of a volley. Excute
 * forgets the previous volley and queues Amount strikes; each Strike picks its monster only when
 * it runs, then asks for an item. Once the item is there and the monster still exists, the hit is
 * sent at once, and the item stays until its particles finish.
 */
#include "skills/weapons/Skill30006.h"

#include <algorithm>

#include "battle/monster/MonsterEntity.h"
#include "battle/views/FlashOption.h"
#include "core/Tools.h"
#include "tables/rows/SkillRows.h"
#include "world/EntityMgr.h"
#include "world/ViewRef.h"

namespace Game {

void Skill30006ItemView::Init() {
    SkillItemView::Init();
    ApplyFlashOption(GetObject());
}

void Skill30006View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
    struck.clear();
}

void Skill30006View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    Cd = model.CD();
    Amount = model.Amount();
    Scope = model.Scope();
    SetSpeed(0.f);
    if (const ActiveSkillTableTable* row = model.SkillTable())
        AudioId = row->AudioId;
}

void Skill30006View::Excute() {
    struck.clear();
    for (int i = 0; i < Amount; ++i)
        Enqueue([this] { Strike(); });
}

MonsterEntity* Skill30006View::PickTarget() const {
    if (!entityMgr)
        return nullptr;
    std::vector<MonsterEntity*> free;
    for (MonsterEntity* m : entityMgr->GetInScreenEntity<MonsterEntity>())
        if (m && m->View() && std::find(struck.begin(), struck.end(), m->Guid()) == struck.end())
            free.push_back(m);
    if (free.empty())
        return nullptr;
    // The upper bound has to be exclusive: three candidates need an index from 0 to 2.
    return free[static_cast<size_t>(Tools::RandomInt(0, static_cast<int>(free.size())))];
}

void Skill30006View::Strike() {
    MonsterEntity* monster = PickTarget();
    // With Amount 5 and only three monsters around, the last two strikes do nothing.
    if (!monster)
        return;
    // Noted before the item arrives, so the next strike cannot pick this monster while the pool is
    // still busy.
    struck.push_back(monster->Guid());
    ViewRef<ViewBase> aim(monster->View());
    SpawnItem<Skill30006ItemView>([this, aim](Skill30006ItemView& item) {
        // The pool may take a frame or two: a monster gone meanwhile is not struck.
        ViewBase* target = aim.Get();
        if (!target) {
            RemoveItem(&item);
            return;
        }
        item.SetPosition(target->Position());
        item.SetScale({Scope, Scope, Scope});
        item.SetSpeed(0.f);
        item.Pause(false);
        // The item's Dispose clears its subscribers, so this lasts one spawn.
        item.OnParticleFinishEvent.Add([this, strike = &item] { RemoveItem(strike); });
        SendTriggerEnterEvent(&item, target);
    });
}

}  // namespace Game
