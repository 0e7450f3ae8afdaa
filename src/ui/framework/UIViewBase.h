#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "world/IView.h"
#include "world/injection/Injectable.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace Game {

// The scene side of a panel: its canvas, its canvas group and the two template settings the manager
// reads. Pooled: Init starts a use, Dispose ends it.
class UIViewBase : public engine::Component, public IView, public Injection::Injectable {
  public:
    // Template settings: the shared dimming mask sits behind this panel; the manager never closes it.
    bool IsMask = false;
    bool AlwaysShow = false;

    void InjectFields(Injection::Injector& injector) override;

    Core::Timer* timer() const override { return timer_; }
    void SetTimer(Core::Timer* t) override { timer_ = t; }
    UIManager* uiMgr() const override { return uiMgr_; }
    void SetUiMgr(UIManager* m) override { uiMgr_ = m; }
    bool Disposed() const override { return disposed_; }
    bool Paused() const override { return paused_; }

    void Init() override;
    void Dispose() override;
    void RegisterEvents() override {}
    void UnRegisterEvets() override {}
    void Pause(bool pause) override { paused_ = pause; }
    void UpdateView() override {}
    void OnDisableView() override {}
    void OnEnableView() override {}
    void LateUpdateView() override {}
    void FixedUpdateView() override {}

    void OnEnable() override;
    void OnDisable() override;

    const std::string& ViewName() const;
    void SetViewName(std::string name);
    int Layer() const;
    engine::Canvas* GetCanvas() const { return canvas_; }
    engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }
    // The canvas's sorting order (0 without a canvas).
    int SortingOrder() const;
    void SetSortingOrder(int order);

  private:
    engine::Canvas* canvas_ = nullptr;
    Core::Timer* timer_ = nullptr;
    UIManager* uiMgr_ = nullptr;
    bool disposed_ = false;
    bool paused_ = false;
    engine::CanvasGroup* m_CanvasGroup = nullptr;
};

}  // namespace Game
