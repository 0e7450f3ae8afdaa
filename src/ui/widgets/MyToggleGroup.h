#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/ToggleGroup.h"

namespace Game {

class MyToggle;
class PageView;

// A toggle group that may drive a pager: turning a toggle on pages the pager to the toggle's Index,
// and a page reached by dragging turns its toggle on. OnToggleOnNotify tells which toggle is on.
class MyToggleGroup : public engine::ToggleGroup {
  public:
    engine::Signal<MyToggle*> OnToggleOnNotify;

    // Links the pager (or none) and follows its page changes.
    void SetPageView(PageView* pager);
    PageView* GetPageView() const { return pageView.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Listens to a toggle (once); a toggle without a group joins this one.
    void AddMyToggle(MyToggle* toggle);
    // Turns on the toggle standing for that index, as a click would.
    void PageTo(int index);

    int CurToggleIndex() const { return curToggleIndex; }
    const std::vector<engine::Ref<MyToggle>>& MyToggles() const { return toggles; }

  private:
    void OnToggleChanged(MyToggle* toggle, bool on);
    void OnPageChanged(int index);

    std::vector<engine::Ref<MyToggle>> toggles;
    std::vector<engine::Connection> connections_;
    engine::Connection pageConnection_;
    engine::Ref<PageView> pageView;
    int curToggleIndex = -1;
};

}  // namespace Game
