/*
 * Keeps toggles and a pager in step without looping. A toggle turned on pages the pager, whose
 * index signal comes back through OnPageChanged; that sets curToggleIndex and announces the
 * toggle. A drag enters at OnPageChanged too, where the toggle is set silently so that it does not
 * page again. Without a pager OnToggleChanged announces directly.
 */
#include "ui/widgets/MyToggleGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/PageView.h"

namespace Game {

void MyToggleGroup::Awake() {
    for (MyToggle* t : GetObject().GetComponentsInChildren<MyToggle>(true))
        AddMyToggle(t);
}

void MyToggleGroup::SetPageView(PageView* pager) {
    pageView = pager;
    pageConnection_.Reset();
    if (pager)
        pageConnection_ = pager->OnIndexChangedNotify.Connect([this](int i) { OnPageChanged(i); });
}

void MyToggleGroup::OnDestroy() {
    connections_.clear();
    pageConnection_.Reset();
}

void MyToggleGroup::AddMyToggle(MyToggle* toggle) {
    if (!toggle)
        return;
    // A second connection would handle each change twice.
    if (std::any_of(toggles.begin(), toggles.end(), [&](const auto& r) { return r.Get() == toggle; }))
        return;
    toggles.emplace_back(toggle);
    if (!toggle->Group())
        toggle->SetGroup(this);
    connections_.push_back(
        toggle->onValueChanged.Connect([this, toggle](bool on) { OnToggleChanged(toggle, on); }));
}

void MyToggleGroup::PageTo(int index) {
    for (auto& ref : toggles)
        if (MyToggle* t = ref.GetLive(); t && t->Index == index) {
            // Turning on a toggle that is already on is no change to report, so the pager is
            // called directly.
            if (t->IsOn()) {
                if (PageView* pager = pageView.Get())
                    pager->PageTo(index);
            } else {
                t->SetIsOn(true);
            }
            return;
        }
}

void MyToggleGroup::OnToggleChanged(MyToggle* toggle, bool on) {
    if (!on)
        return;
    if (PageView* pager = pageView.Get())
        pager->PageTo(toggle->Index);
    else
        OnToggleOnNotify.Emit(toggle);
    // Covers a group without a pager and an index the pager ignored; otherwise OnPageChanged has
    // set it already.
    curToggleIndex = toggle->Index;
}

void MyToggleGroup::OnPageChanged(int index) {
    if (index == curToggleIndex)
        return;
    curToggleIndex = index;
    for (auto& ref : toggles)
        if (MyToggle* t = ref.GetLive(); t && t->Index == index) {
            t->SetIsOnWithoutNotify(true);
            OnToggleOnNotify.Emit(t);
        }
}

}  // namespace Game
