#include "skills/weapons/Skill30016.h"

#include "battle/views/CameraShake.h"
#include "battle/views/FlashOption.h"
#include "core/Timer.h"

namespace Game {

const RelationInfo* Skill30016::GetRelationInfo(int level) {
    const RelationInfo* info = WeaponSkillModel::GetRelationInfo(level);
    if (!info)
        return nullptr;
    // The row's number, not a roll: the base fills Damage only from a [min, max] pair.
    const PentagramTableTable* row = tableMgr->GetTableById<PentagramTableTable>(level);
    relationInfo.Damage = row ? row->Damage : 0;
    return &relationInfo;
}

void Skill30016ItemView::Init() {
    SkillItemView::Init();
    // The entity strikes the screen; the blast itself must not report what it overlaps.
    SetIsCollider(false);
    SetLoop(false);
    ApplyFlashOption(GetObject());
}

void Skill30016View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    MaxLevel = model.MaxLv();
    Cd = model.CD();
}

bool Skill30016View::BlastPending() {
    Core::Timer* t = timer();
    return t && t->ContainsTask(Core::Delegate::From<&Skill30016View::OnBlastTime>(this));
}

void Skill30016View::Excute() {
    Core::Timer* t = timer();
    if (!t)
        return;
    // One blast at a time: a volley that comes while one is pending changes nothing.
    if (!BlastPending())
        t->AddTask(kBlastDelay, false, Core::Delegate::From<&Skill30016View::OnBlastTime>(this));
}

void Skill30016View::OnBlastTime() {
    if (Disposed())
        return;
    spawnQueue.clear();
    SpawnItem<Skill30016ItemView>([this](Skill30016ItemView& blast) { OnBlastShown(blast); });
}

void Skill30016View::OnBlastShown(Skill30016ItemView& blast) {
    blast.GetTransform().SetParent(&GetTransform(), false);
    blast.SetLocalPosition({});
    blast.Pause(false);
    // A blast still playing when the next lands makes way for it.
    if (Skill30016ItemView* old = itemView.Get(); old && old != &blast)
        RemoveItem(old);
    finish_ = blast.OnParticleFinishEvent.Subscribe([this] { EndBlast(); });
    itemView = ViewRef<Skill30016ItemView>(&blast);
    CameraShake::ShakeMain(CameraShake::kBlast);
    // One monster is reported; the entity takes it as the signal to strike the whole screen.
    if (ViewBase* monster = RandomMonsterOnScreen())
        SendTriggerEnterEvent(&blast, monster);
}

void Skill30016View::EndBlast() {
    finish_.Release();
    if (Skill30016ItemView* blast = itemView.Get())
        RemoveItem(blast);
    itemView = {};
}

void Skill30016View::CancelBlast() {
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&Skill30016View::OnBlastTime>(this));
}

void Skill30016View::DisposeAllItems() {
    finish_.Release();
    SkillExcuteCDView::DisposeAllItems();
    itemView = {};
}

void Skill30016View::Dispose() {
    if (!Inited())
        return;
    CancelBlast();
    SkillExcuteCDView::Dispose();
}

}  // namespace Game
