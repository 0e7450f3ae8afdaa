#include "ui/framework/TestLanguagePanel.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {

template <class T>
T* Find(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* o = root.FindChild(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c)
        engine::Log::Error(root.Name() + ": missing " + path);
    return c;
}

}  // namespace

void TestLanguagePanelView::Init() {
    UIViewBase::Init();
    okBtn_ = Find<UIButton>(GetObject(), "Frame/OkBtn");
    cancelBtn_ = Find<UIButton>(GetObject(), "Frame/CancelBtn");
    closeBtn_ = Find<UIButton>(GetObject(), "Frame/CloseBtn");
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
    buttons_.clear();
    CenterScaleOpenPanel::Dispose();
}

}  // namespace Game
