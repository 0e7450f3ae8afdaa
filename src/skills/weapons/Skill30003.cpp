/*
 * Fires volleys of shots that fly straight and are turned by the screen edges they touch. Excute
 * rolls one heading and queues Amount spawns; each Spawn adds its own spread, places the shot and
 * then turns it. OnItemTrigger damages monsters, reflects at edges and gives the shot back once
 * its pierces are spent. The reflection works from LastPos, which SetSpeed and TurnTo both
 * refresh, so a shot has to be in place before it is turned.
 */
#include "skills/weapons/Skill30003.h"

#include "battle/views/ScreenRange.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "engine/log/Log.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "skills/weapons/RandomHeading.h"
#include "tables/rows/SkillRows.h"
#include "ui/motion/ViewHelp.h"

namespace Game {

void Skill30003ItemView::Init() {
    SkillItemView::Init();
    TrailTime = kTrailTime;
    SetScale({1.f, 1.f, 1.f});
    ReportBorder();
    // A reused shot still holds the bounce time of its last flight, which could swallow the first
    // edge of this one.
    lastChangeDirTime = std::numeric_limits<double>::lowest();
    engine::SceneObject* child = GetObject().FindChild(kTrailPath);
    trail = child ? child->GetComponent<engine::TrailRenderer>() : nullptr;
    if (!trail) {
        engine::Log::Error("Skill30003ItemView " + GetObject().Name() + ": no trail renderer at " +
                           kTrailPath);
        return;
    }
    trail->time = 0.f;
    trail->Clear();
    if (Core::Timer* t = timer()) {
        // Removing before adding leaves one pending task, counted from this spawn.
        const auto show = Core::Delegate::From<&Skill30003ItemView::ShowTrail>(this);
        t->RemoveTask(show);
        t->AddTask(kTrailDelay, false, show);
    }
}

void Skill30003ItemView::Dispose() {
    // The task names this object, which the pool hands out again: it must not reach the next spawn.
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&Skill30003ItemView::ShowTrail>(this));
    SkillItemView::Dispose();
}

void Skill30003ItemView::ShowTrail() {
    if (trail && !Disposed())
        trail->time = TrailTime;
}

void Skill30003ItemView::SetSpeed(float s) {
    SkillItemView::SetSpeed(s);
    LastPos = Position();
}

void Skill30003ItemView::TurnTo(float angle) {
    SetLocalEulerAngles({0.f, 0.f, angle});
    LastPos = Position();
}

void Skill30003View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
}

void Skill30003View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    CopyDurationCd(model);
    Penetrate = model.Penetrate();
    Amount = model.Amount();
    SetSpeed(model.Speed());
    if (const ActiveSkillTableTable* row = model.SkillTable())
        AudioId = row->AudioId;
}

void Skill30003View::Excute() {
    const float baseAngle = RandomHeading();
    for (int i = 0; i < Amount; ++i)
        Enqueue([this, baseAngle] { Spawn(baseAngle); });
}

void Skill30003View::Spawn(float baseAngle) {
    const float below = Tools::RandomFloat(0.f, rangeAngle);
    const float above = Tools::RandomFloat(0.f, rangeAngle);
    // Rolling both bounds first crowds the shots toward the volley's heading. With baseAngle 90,
    // below 10 and above 20 the shot leaves between 80 and 110.
    const float angle = Tools::RandomFloat(baseAngle - below, baseAngle + above);
    const int penetrate = Penetrate;
    const float flySpeed = Speed();
    SpawnItem<Skill30003ItemView>([this, angle, penetrate, flySpeed](Skill30003ItemView& item) {
        PlaceAtHero(item, flySpeed);
        // With 2 here the shot outlives two contacts; the third brings the count to -1 and removes
        // it.
        item.Penetrate = penetrate;
        item.TurnTo(angle);
        ViewHelp::Move(item, item.Position(), false);
    });
}

void Skill30003View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30003ItemView*>(trigger);
    if (!item || !HasItem(item))
        return;
    if (IsMonsterView(other)) {
        AttackOther(item, other);
        SendTriggerEnterEvent(item, other);
    } else if (auto* edge = dynamic_cast<ScreenRangeItemView*>(other)) {
        const double now = timer() ? timer()->Time() : 0.0;
        // After a turn at 5.00 an edge at 5.10 is skipped and one at 5.20 turns the shot again.
        // Without a timer, now stays 0, so just the first edge turns it.
        if (now - item->lastChangeDirTime > kTurnGap) {
            item->TurnTo(ViewHelp::GetReflectionDir(item->GetTransform(), item->LastPos, edge->TriggerDir));
            item->lastChangeDirTime = now;
        }
    } else {
        SendTriggerEnterEvent(item, other);
    }
    // Every contact costs a pierce, an edge's too.
    if (--item->Penetrate < 0)
        RemoveItem(item);
}

}  // namespace Game
