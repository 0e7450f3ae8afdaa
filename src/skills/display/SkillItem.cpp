/*
 * Shows one offered skill and reports clicks on it. Refresh fills the icon slot and texts and
 * stores the id; the button is connected only between OnEnable and OnDisable, and a click passes
 * on the id stored at that moment.
 */
#include "skills/display/SkillItem.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "skills/display/SkillIconItem.h"

namespace Game {

namespace {

// Returns null and logs when the child or its component is missing; callers therefore test each
// part before use.
template <class T>
T* Part(engine::SceneObject& root, const char* name) {
    engine::Transform* t = root.GetTransform().Find(name);
    T* part = t ? t->GetObject().GetComponent<T>() : nullptr;
    if (!part)
        engine::Log::Error("skills: offer " + root.Name() + " has no " + name);
    return part;
}

}  // namespace

void SkillItem::Bind() {
    if (bound_)
        return;
    bound_ = true;
    iconItem = Part<SkillIconItem>(GetObject(), "skillIconPrefab");
    skillInfo = Part<engine::Text>(GetObject(), "skillInfo");
    skillName = Part<engine::Text>(GetObject(), "skillName");
    clickBtn = Part<engine::Button>(GetObject(), "clickBtn");
}

void SkillItem::Awake() {
    Bind();
}

void SkillItem::OnEnable() {
    Bind();
    // The lambda reads skillId when clicked, so a Refresh while enabled needs no new connection.
    if (clickBtn)
        click_ = clickBtn->onClick.Connect([this] { OnItemClickEvent.Invoke(skillId); });
}

void SkillItem::OnDisable() {
    click_.Reset();
}

void SkillItem::OnDestroy() {
    click_.Reset();
    OnItemClickEvent.Clear();
}

void SkillItem::Refresh(const SkillItemInfo* info) {
    // Refresh may come before Awake, so the parts are bound here too.
    Bind();
    if (!info) {
        GetObject().SetActive(false);
        return;
    }
    GetObject().SetActive(true);
    if (iconItem)
        iconItem->Refresh(*info);
    if (skillInfo)
        skillInfo->text = info->Des;
    if (skillName)
        skillName->text = info->Name;
    skillId = info->Id;
}

}  // namespace Game
