/*
 * Throws axes along an arc from the hero to a random landing point between two configured paths.
 * The model reads both paths once and LevelUp copies their control points into the view, where
 * empty lists stop Excute from queuing anything. Each Throw works out start and landing from the
 * hero's place at that moment, mirrors the landing if needed and hands the arc to
 * ViewHelp::Parabola. Border contacts are handled apart from hits and cost no pierce.
 */
#include "skills/weapons/Skill30007.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/player/PlayerView.h"
#include "core/Tools.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tables/rows/SkillRows.h"
#include "ui/motion/ViewHelp.h"

namespace Game {

namespace {

// The path of that id, or none with a line saying what is missing.
std::optional<BerierPathItemData> ReadPath(int skillId, int pathId) {
    const BerierPathItemData* data = PathHelper::GetPathItemData(pathId);
    if (!data) {
        engine::Log::Error("skill " + std::to_string(skillId) + ": path " + std::to_string(pathId) +
                           " not found in BezierPathConfig; the axe will not throw");
        return std::nullopt;
    }
    // Throw indexes points 0 and 3 without checking, so a shorter path must be refused here.
    if (data->CtrlPoint.size() < Skill30007View::kControlPoints) {
        engine::Log::Error("skill " + std::to_string(skillId) + ": path " + std::to_string(pathId) + " has " +
                           std::to_string(data->CtrlPoint.size()) + " control points, needs " +
                           std::to_string(Skill30007View::kControlPoints) + "; the axe will not throw");
        return std::nullopt;
    }
    return *data;
}

}  // namespace

void Skill30007::Refresh() {
    WeaponSkillModel::Refresh();
    if (!pathsRead && skillTable)
        ReadPaths();
}

void Skill30007::ReadPaths() {
    // Set before the checks, so a bad row is logged once and not again on each refresh.
    pathsRead = true;
    const std::vector<int>& ids = skillTable->PathId;
    if (ids.size() < 2) {
        engine::Log::Error("skill " + std::to_string(skillTable->Id) + ": PathId needs two path ids, has " +
                           std::to_string(ids.size()) + "; the axe will not throw");
        return;
    }
    itemDataRightMin = ReadPath(skillTable->Id, ids[0]);
    itemDataRightMax = ReadPath(skillTable->Id, ids[1]);
}

void Skill30007ItemView::Init() {
    SkillItemView::Init();
    ReportBorder();
    RotateSpeed = kRotateSpeed;
    MoveDuration = kMoveDuration;
    engine::SceneObject* child = GetObject().FindChild(kSpritePath);
    item = child ? &child->GetTransform() : nullptr;
    if (!child) {
        engine::Log::Error("Skill30007ItemView " + GetObject().Name() + ": no child " + kSpritePath);
        return;
    }
    // The axe draws among the hero's things, each new one above the last.
    child->layer = static_cast<int>(GlobalEnum::Layer::Player);
    // A pooled axe would otherwise start at the angle where its last spin stopped.
    item->localEulerAngles = {};
    if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingLayer = static_cast<int>(GlobalEnum::SortingLayer::Player);
        sprite->sortingOrder = ViewBase::ShowIndex;
    }
}

// The spin advances by a fixed step per call, not by elapsed time. At 356 degrees a step of 8
// gives 364, which wraps to 4.
void Skill30007ItemView::UpdateView() {
    SkillItemView::UpdateView();
    if (!item)
        return;
    // Kept within one turn so a long flight does not lose precision.
    item->localEulerAngles.z = std::fmod(item->localEulerAngles.z + RotateSpeed, 360.f);
}

void Skill30007View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
}

void Skill30007View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    Cd = model.CD();
    Penetrate = model.Penetrate();
    Amount = model.Amount();
    // Cleared first, so a model without both paths leaves the lists empty and not filled with the
    // points of an earlier level. One missing path empties both.
    minPos.clear();
    maxPos.clear();
    if (auto* axe = dynamic_cast<Skill30007*>(&model)) {
        if (axe->ItemDataRightMin() && axe->ItemDataRightMax()) {
            minPos = axe->ItemDataRightMin()->CtrlPoint;
            maxPos = axe->ItemDataRightMax()->CtrlPoint;
        }
    }
}

void Skill30007View::Excute() {
    if (minPos.size() < kControlPoints || maxPos.size() < kControlPoints)
        return;
    for (int i = 0; i < Amount; ++i)
        Enqueue([this] { Throw(); });
}

float Skill30007View::FlightTime(engine::Vec3 start, engine::Vec3 end, float moveDuration) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(moveDuration > 0.f))
        return kMinFlight;
    // At moveDuration 2, a sideways distance of 3 gives 1.5 and is raised to 2.2, 4.6 gives 2.3
    // and stays, and 10 gives 5 and is cut to 2.4.
    return std::clamp(std::fabs(start.x - end.x) / moveDuration, kMinFlight, kMaxFlight);
}

void Skill30007View::Throw() {
    const engine::Vec3 hero = HeroPosition();
    const engine::Vec3 start = minPos[0] + hero;
    // Only x is rolled between the two paths; the landing height is that of the second path.
    engine::Vec3 end = engine::Vec3{Tools::RandomFloat(minPos[3].x, maxPos[3].x), maxPos[3].y, 0.f} + hero;
    // The landing is mirrored about the start, not about the hero: start.x 1 and end.x 4 give 2 -
    // 4 = -2. Without a hero view it stays as drawn.
    const PlayerView* heroView = Target();
    // The paths are drawn for a hero facing right.
    if (heroView && !heroView->MirrorX())
        end.x = 2.f * start.x - end.x;
    const int penetrate = Penetrate;
    SpawnItem<Skill30007ItemView>([this, start, end, penetrate](Skill30007ItemView& item) {
        item.Pause(false);
        item.SetPosition(HeroPosition());
        item.Penetrate = penetrate;
        ViewHelp::Parabola(item, start, end, FlightTime(start, end, item.MoveDuration));
    });
}

void Skill30007View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* item = dynamic_cast<Skill30007ItemView*>(trigger);
    if (!item || !HasItem(item))
        return;
    if (HitOrLeave(*item, other) == Contact::Border)
        return;
    if (--item->Penetrate < 0)
        RemoveItem(item);
}

void Skill30007View::DisposeAllItems() {
    SkillExcuteCDView::DisposeAllItems();
    // Queued throws would otherwise still spawn after the clearing, and the reset makes the next
    // wait count from zero.
    spawnQueue.clear();
    intervalPassTime = 0.f;
}

}  // namespace Game
