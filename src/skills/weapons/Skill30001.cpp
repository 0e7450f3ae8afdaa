/*
 * Runs a weapon whose volley is a row of queued slashes around the hero. LevelUp copies the
 * model's numbers, Excute works out the place and side of each slash and queues it, and Spawn
 * later sets up the item. A slash ends with its animation or when its contacts are used up.
 */
#include "skills/weapons/Skill30001.h"

#include <cmath>

#include "battle/player/PlayerView.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/scene/Transform.h"
#include "tables/rows/SkillRows.h"

namespace Game {

void Skill30001ItemView::Init() {
    AnimationItemView::Init();
    // Slashes also knock drops out of decorations, like every weapon item.
    AddTargetLayer(GlobalEnum::Layer::Decoration);
    Penetrate = 0;
}

void Skill30001ItemView::Pause(bool pause) {
    AnimationItemView::Pause(pause);
    if (animator && !Disposed())
        animator->speed = pause ? 0.f : 1.f;
}

void Skill30001ItemView::SetMirrorX(bool m) {
    // The whole item flips, collider included, not only the sprite.
    mirrorX = m;
    engine::Vec3 s = GetTransform().localScale;
    // Taking the absolute value first makes repeated calls with the same side harmless and keeps
    // the authored width.
    s.x = m ? std::fabs(s.x) : -std::fabs(s.x);
    GetTransform().localScale = s;
}

void Skill30001View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
}

void Skill30001View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    Cd = model.CD();
    Penetrate = model.Penetrate();
    Amount = model.Amount();
    animId = std::to_string(model.SkillId());
    if (const ActiveSkillTableTable* row = model.SkillTable())
        AudioId = row->AudioId;
}

void Skill30001View::Excute() {
    const engine::Vec3 hero = HeroPosition();
    const PlayerView* heroView = Target();
    // Without a hero view the first slash takes the unmirrored side.
    const bool facing = heroView ? heroView->MirrorX() : true;
    for (int i = 0; i < Amount; ++i) {
        engine::Vec3 pos = hero;
        // A volley of 2 stays at the hero's height; one of 4 uses the offsets -0.35, -0.35, 0.35,
        // 0.35, so each left and right pair shares a height.
        if (Amount > kSpreadAbove && i < static_cast<int>(kYOffsets.size())) {
            pos.y += kYOffsets[static_cast<size_t>(i)];
            pos.z = 0.f;
        }
        const bool side = (i % 2 == 0) ? facing : !facing;
        // Position and side are captured by value now, so a hero who moves or turns before the
        // queued call runs does not change them.
        Enqueue([this, pos, side] { Spawn(pos, side); });
    }
}

void Skill30001View::Spawn(engine::Vec3 pos, bool facing) {
    const int penetrate = Penetrate;
    SpawnItem<Skill30001ItemView>([this, pos, facing, penetrate](Skill30001ItemView& item) {
        item.Penetrate = penetrate;
        item.SetParent(&GetTransform());
        item.SetMirrorX(facing);
        // The item's Dispose clears its subscribers, so this lasts one spawn.
        item.AnimationEndEvent.Add([this](AnimationItemView* slash) { RemoveItem(slash); });
        item.PlayAnim(animId);
        item.Pause(false);
        item.SetPosition(pos);
    });
}

void Skill30001View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30001ItemView*>(trigger);
    // A contact may concern an item that is no longer in this view's list; it must not hit or be
    // removed twice.
    if (!item || !HasItem(item))
        return;
    // Touching the border uses up no contact.
    if (HitOrLeave(*item, other) == Contact::Border)
        return;
    // With Penetrate 1 the first contact leaves 0 and the slash stays; the second gives -1 and
    // removes it.
    if (--item->Penetrate < 0)
        RemoveItem(item);
}

}  // namespace Game
