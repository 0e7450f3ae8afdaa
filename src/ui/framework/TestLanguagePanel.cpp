/*
 * Wires three buttons to one shared action that counts the press and closes the panel. The view
 * finds the buttons in its Init, and the panel connects to them in its own Init once the view is
 * attached.
 */
#include "ui/framework/TestLanguagePanel.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/FindComponent.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void TestLanguagePanelView::Init() {
    UIViewBase::Init();
    okBtn_ = FindComponent<UIButton>(GetObject(), "Frame/OkBtn");
    cancelBtn_ = FindComponent<UIButton>(GetObject(), "Frame/CancelBtn");
    closeBtn_ = FindComponent<UIButton>(GetObject(), "Frame/CloseBtn");
}

void TestLanguagePanelView::Dispose() {
    okBtn_ = cancelBtn_ = closeBtn_ = nullptr;
    UIViewBase::Dispose();
}

TestLanguagePanelView* TestLanguagePanel::View() const {
    return dynamic_cast<TestLanguagePanelView*>(UIBasePanel::View());
}

void TestLanguagePanel::Init() {
    CenterScaleOpenPanel::Init();
    InjectView();
    TestLanguagePanelView* view = View();
    if (!view)
        return;
    // Each press is counted before the close request, so presses made during the shrink count too.
    // The panel closes itself directly when no manager was injected.
    auto close = [this] {
        ++clicks_;
        if (uiMgr)
            uiMgr->ClosePanel<TestLanguagePanel>();
        else
            Close({});
    };
    buttons_.clear();
    for (UIButton* b : {view->OkBtn(), view->CancelBtn(), view->CloseBtn()})
        if (b)
            buttons_.push_back(b->onClick.Connect(close));
}

void TestLanguagePanel::Dispose() {
    // The handlers capture this panel, so they are dropped before the base class gives up the view
    // that holds the buttons.
    buttons_.clear();
    CenterScaleOpenPanel::Dispose();
}

}  // namespace Game
