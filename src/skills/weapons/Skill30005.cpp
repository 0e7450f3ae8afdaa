/*
 * Gathers a fan of motionless, hidden flames at the hero and releases them together. Excute fixes
 * each flame's angle up front and queues the spawns, marking the final one. Each arriving flame is
 * placed, scaled and aimed with zero speed; the marked one then calls Launch, which gives the
 * flames their speed, visibility and collider.
 */
#include "skills/weapons/Skill30005.h"

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "skills/weapons/RandomHeading.h"
#include "tables/rows/SkillRows.h"
#include "ui/motion/ViewHelp.h"

namespace Game {

void Skill30005ItemView::Init() {
    SkillItemView::Init();
    // A flame given back while it waited comes out of the pool hidden.
    SetShown(true);
}

void Skill30005ItemView::SetShown(bool shown) {
    shown_ = shown;
    for (engine::SpriteRenderer* s : GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        s->SetEnabled(shown);
    for (engine::ParticleSystem* p : allParticleSystems)
        p->SetEnabled(shown);
    SetIsCollider(shown);
}

void Skill30005View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
}

void Skill30005View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    CopyDurationCd(model);
    Amount = model.Amount();
    SetSpeed(model.Speed());
    Scope = model.Scope();
    if (const ActiveSkillTableTable* row = model.SkillTable())
        AudioId = row->AudioId;
}

float Skill30005View::CentreAngle() {
    const ViewBase* view = RandomMonsterOnScreen();
    if (!view)
        return RandomHeading();
    const float a = ViewHelp::Heading(HeroPosition(), view->Position());
    // A heading that is not finite would spread into every angle of the fan, so it becomes 0.
    return std::isfinite(a) ? a : 0.f;
}

void Skill30005View::Excute() {
    if (Amount < 1)
        return;
    const float centre = CentreAngle();
    // Five flames give a step of 40 / 4 = 10, so they leave at -20, -10, 0, 10 and 20 degrees from
    // the centre. The test on Amount avoids dividing by zero.
    const float step = Amount > 1 ? rangeAngle / static_cast<float>(Amount - 1) : 0.f;
    for (int i = 0; i < Amount; ++i) {
        const float angle = step * static_cast<float>(i) + centre - rangeAngle / 2.f;
        const bool last = i == Amount - 1;
        Enqueue([this, angle, last] { Spawn(angle, last); });
    }
}

void Skill30005View::Spawn(float angle, bool last) {
    const float radius = Scope;
    SpawnItem<Skill30005ItemView>([this, angle, last, radius](Skill30005ItemView& item) {
        item.ReportBorder();
        item.SetShown(false);
        item.SetPosition(HeroPosition());
        item.SetScale({radius, radius, radius});
        item.SetSpeed(0.f);
        item.SetLocalEulerAngles({0.f, 0.f, angle});
        ViewHelp::Move(item, item.Position(), false);
        if (last)
            Launch();
    });
}

void Skill30005View::Launch() {
    // Speed is read at release, so a level gained while the fan gathers still counts. The loop
    // does not tell fans apart: live flames of an earlier volley get this speed too.
    const float flySpeed = Speed();
    for (Skill30005ItemView* flame : LiveItemsOf<Skill30005ItemView>()) {
        flame->SetSpeed(flySpeed);
        flame->SetShown(true);
        flame->Pause(false);
    }
}

void Skill30005View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30005ItemView*>(trigger);
    if (item && HasItem(item))
        HitOrLeave(*item, other);
}

}  // namespace Game
