/*
 * Runs the skill strip: two groups of skill icons and an optional list of bonus lines. Init finds
 * the parts and must come first, Open slides them in, and Close hides them. The Refresh methods
 * fill slots by index and make bonus lines on demand, keeping them for later uses. A part that the
 * template lacks is logged once per Init and is then skipped through null checks, so the rest of
 * the strip still works.
 */
#include "skills/display/SkillContentComp.h"

#include "core/GameConfig.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "skills/display/PasitiveSkillItemInfo.h"
#include "skills/display/SkillIconItem.h"

namespace Game {

namespace {

constexpr float kSlideTime = 0.5f;

// An interface node sits where its rectangle puts it; anything else by its transform.
engine::Vec3 LocalPosition(engine::SceneObject& o) {
    if (auto* rt = o.GetComponent<engine::RectTransform>())
        return {rt->anchoredPosition.x, rt->anchoredPosition.y, o.GetTransform().localPosition.z};
    return o.GetTransform().localPosition;
}

// The anchored position has no depth, so the transform is written as well. LocalPosition reads z
// back from there.
void SetLocalPosition(engine::SceneObject& o, engine::Vec3 v) {
    if (auto* rt = o.GetComponent<engine::RectTransform>())
        rt->anchoredPosition = {v.x, v.y};
    o.GetTransform().localPosition = v;
}

// Gives null when the path does not exist, and callers must allow for that.
engine::SceneObject* Find(engine::SceneObject& root, const char* path) {
    engine::Transform* t = root.GetTransform().Find(path);
    if (!t)
        engine::Log::Error("skills: " + root.Name() + " has no " + path + "; the skill strip leaves it out");
    return t ? &t->GetObject() : nullptr;
}

// Takes direct children only and passes over those without a SkillIconItem. The order of the
// children decides which record each slot shows.
std::vector<SkillIconItem*> Slots(engine::SceneObject* container) {
    std::vector<SkillIconItem*> slots;
    if (!container)
        return slots;
    engine::Transform& t = container->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (auto* item = t.GetChild(i)->GetObject().GetComponent<SkillIconItem>())
            slots.push_back(item);
    return slots;
}

// Hides, refreshes or only re-icons each slot from the record of its index.
template <class Fill>
void RefreshSlots(const std::vector<SkillIconItem*>& slots, const SkillContentComp::Infos& infos, Fill fill) {
    // The slots set the count: with 6 slots and 4 records the last two are hidden, and records
    // beyond the last slot are ignored.
    for (size_t k = 0; k < slots.size(); ++k) {
        if (k < infos.size() && infos[k].Show)
            fill(*slots[k], infos[k]);
        else
            slots[k]->Hide();
    }
}

// Interface units keep their size against the screen's height, so an end position tuned on the
// design's aspect is stretched or squeezed sideways on another one.
float AspectScale() {
    const engine::Engine* e = engine::Engine::TryGet();
    if (!e || e->ScreenWidth() <= 0 || e->ScreenHeight() <= 0)
        return 1.f;
    const float design =
        static_cast<float>(GameConfig::StandardW) / static_cast<float>(GameConfig::StandardH);
    const float screen = static_cast<float>(e->ScreenWidth()) / static_cast<float>(e->ScreenHeight());
    // A design aspect of 0.5 on a screen of 0.4 gives 1.25, and on a screen of 0.625 it gives 0.8.
    return design / screen;
}

}  // namespace

void SkillContentComp::Init(bool show) {
    // A pooled screen is initialised on every use: scale from the template's value and keep the
    // first start positions, or a second use would compound the one and start from the other's end.
    const bool first = !designActiveEndPos_.has_value();
    if (first)
        designActiveEndPos_ = activeSkillEndPos;
    activeSkillEndPos = *designActiveEndPos_ * AspectScale();

    engine::SceneObject& root = GetObject();
    activeSkill = Find(root, "ActiveSkillInfo");
    left = Find(root, "ActiveSkillInfo/LeftSkillIcon");
    right = Find(root, "ActiveSkillInfo/RightSkillIcon");
    pasitiveSkill = Find(root, "PasitiveSkillInfo");
    // Needs left and right from the lookups just above; a missing container gives an empty list.
    leftIcons = Slots(left);
    rightIcons = Slots(right);
    if (first && activeSkill)
        activeSkillStartPos = LocalPosition(*activeSkill);
    if (first && pasitiveSkill)
        pasitiveSkillStartPos = LocalPosition(*pasitiveSkill);

    // Open and Close read this flag too. When it is false they leave the bonus list alone, so it
    // stays hidden from here on.
    showPasitiveSkillInfo = show;
    if (!show && pasitiveSkill)
        pasitiveSkill->SetActive(false);
    // Lines made in an earlier use stay in the list (they live under the content) and are reused.
    pasitiveSkillItemInfo = Find(root, "PasitiveSkillInfo/Viewport/Content/PasitiveSkillItemInfo");
}

// Each call starts again from the stored start positions, so opening twice replays the slide and
// does not carry on from where the parts are.
void SkillContentComp::Open() {
    Slide(activeSkill, activeSkillStartPos, activeSkillEndPos, activeTweener);
    if (showPasitiveSkillInfo)
        Slide(pasitiveSkill, pasitiveSkillStartPos, pasitiveSkillEndPos, pasitiveTweener);
}

void SkillContentComp::Slide(engine::SceneObject* part, engine::Vec3 from, engine::Vec3 to,
                             engine::Tween& tween) {
    if (!part)
        return;
    part->SetActive(true);
    SetLocalPosition(*part, from);
    // The tween of an earlier Open may still be running. It is ended before its handle is
    // replaced, or two tweens would move the same part.
    tween.Kill();
    // The callbacks outlive this call, so they hold a checked reference instead of the raw
    // pointer. If the object is gone, the getter gives zero and the setter does nothing.
    engine::Ref<engine::SceneObject> target(part);
    tween = engine::tween::To([target] { return target ? LocalPosition(*target.Get()) : engine::Vec3{}; },
                              [target](engine::Vec3 v) {
                                  if (target)
                                      SetLocalPosition(*target.Get(), v);
                              },
                              to, kSlideTime);
    tween.SetEase(engine::Ease::InOutBounce).SetTarget(*part);
}

void SkillContentComp::Close() {
    if (activeSkill)
        activeSkill->SetActive(false);
    if (showPasitiveSkillInfo && pasitiveSkill)
        pasitiveSkill->SetActive(false);
}

// The arguments count in order: a null one ends the refresh, and those after it are not looked at.
// To refresh the bonus lines, both icon lists must be given too.
void SkillContentComp::RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) {
    const auto full = [](SkillIconItem& slot, const SkillItemInfo& info) { slot.Refresh(info); };
    if (!lefts)
        return;
    RefreshSlots(leftIcons, *lefts, full);
    if (!rights)
        return;
    RefreshSlots(rightIcons, *rights, full);
    if (!factors)
        return;
    RefreshFactorLines(*factors);
}

// Reuses the lines made so far, adds what is missing and hides the surplus. The template line is
// only copied from and never joins the list.
void SkillContentComp::RefreshFactorLines(const Lines& factors) {
    auto* templ =
        pasitiveSkillItemInfo ? pasitiveSkillItemInfo->GetComponent<PasitiveSkillItemInfo>() : nullptr;
    engine::Transform* parent =
        pasitiveSkillItemInfo ? pasitiveSkillItemInfo->GetTransform().Parent() : nullptr;
    for (size_t j = 0; j < factors.size(); ++j) {
        // True once the existing lines are used up. With 3 lines and 5 factors, copies are made at
        // j = 3 and j = 4, each appended at once so that index j is valid below.
        if (j == pasitiveSkillItemInfos.size()) {
            PasitiveSkillItemInfo* made = templ && parent ? templ->Clone(parent->GetObject()) : nullptr;
            if (!made) {
                engine::Log::Error("skills: no bonus line to copy; the list shows " + std::to_string(j) +
                                   " of " + std::to_string(factors.size()));
                // The lines filled so far stay visible. The list is then shorter than the factors,
                // so the hiding loop below has nothing to do.
                break;
            }
            made->GetObject().SetActive(true);
            pasitiveSkillItemInfos.push_back(made);
        }
        pasitiveSkillItemInfos[j]->GetObject().SetActive(true);
        pasitiveSkillItemInfos[j]->Show(factors[j]);
    }
    for (size_t j = factors.size(); j < pasitiveSkillItemInfos.size(); ++j)
        pasitiveSkillItemInfos[j]->GetObject().SetActive(false);
}

// Passes only the icon id to each shown slot, where RefreshSkills passes the whole record. Slots
// without a record to show are still hidden, and a null list changes nothing.
void SkillContentComp::RefreshLeftIcons(const Infos* lefts) {
    if (lefts)
        RefreshSlots(leftIcons, *lefts,
                     [](SkillIconItem& slot, const SkillItemInfo& info) { slot.Refresh(info.IconId); });
}

void SkillContentComp::RefreshRightIcons(const Infos* rights) {
    if (rights)
        RefreshSlots(rightIcons, *rights,
                     [](SkillIconItem& slot, const SkillItemInfo& info) { slot.Refresh(info.IconId); });
}

}  // namespace Game
