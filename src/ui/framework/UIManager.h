#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/GlobalEnum.h"
#include "core/Lifecycle.h"
#include "core/TypeName.h"
#include "core/events/IRelease.h"
#include "engine/log/Log.h"
#include "ui/framework/CanvasType.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/PanelRegistry.h"
#include "ui/framework/UIBasePanel.h"
#include "ui/framework/UIMgrView.h"
#include "world/Mediator.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Injection {
class Context;
}

namespace Game {

namespace Core {
class Timer;
}

// Opens and closes panels, keeps the stack of open panel names, lifts every newly shown panel above
// the others, moves the shared mask under the top panel that wants it and blocks input while panels
// change. Blocks are counted: each panel change, and each GameIgnoreAllEvent holder, releases only
// its own, and a block nobody releases ends after waitTime seconds.
class UIManager : public Mediator<UIMgrView>, public Disposable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::DontDestroyOnLoadScene;
    static constexpr double waitTime = 15.0;
    static constexpr int Step = 5;

    UIManager();
    ~UIManager() override;

    void InjectFields(Injection::Injector& injector) override;
    void Dispose() override;
    void Show() override;
    void Hide() override;

    template <class T>
    void OpenPanel(std::shared_ptr<PanelParamBase> param = nullptr, UIBasePanel::Callback callBack = {}) {
        static_assert(std::is_base_of_v<UIBasePanel, T>);
        PanelRegistry& registry = PanelRegistry::Instance();
        if (!registry.FindByType(typeid(T)))
            registry.Register<T>();
        OpenPanelRaw(
            TypeName<T>(), typeid(T), [] { return std::unique_ptr<UIBasePanel>(std::make_unique<T>()); },
            PanelKeepsAcrossScenes<T>(), std::move(param), std::move(callBack));
    }
    // Opens a registered panel class by name with an empty parameter; an unknown name is logged.
    void OpenPanelByName(const std::string& name, UIBasePanel::Callback callBack = {});
    template <class T>
    void ClosePanel(UIBasePanel::Callback callBack = {}) {
        ClosePanelRaw(typeid(T), std::move(callBack));
    }
    template <class T>
    T* GetPanel() const {
        return dynamic_cast<T*>(GetPanelRaw(typeid(T)));
    }

    bool IsOpen(const UIBasePanel* panel) const;
    void ClearPanel();
    engine::Transform* GetRootByType(CanvasType type) const;
    void SetMask(engine::Transform* parent);
    int GetPlayerIndex() const;
    engine::Camera* GetCamera() const;
    // Takes (ignore) or gives back (not ignore) one block of its kind: `wait` blocks show the
    // waiting face, the others the invisible blocker.
    void IgnoreAllEvent(bool ignore, bool wait);
    void VibrateMobile(int milliseconds);

    // ---- the name stack ----
    void PushPanel(const std::string& name);
    void PopPanel(const std::string& name);
    UIBasePanel* GetTopPanel() const;
    const std::vector<std::string>& PanelNames() const { return m_BasePanels; }
    // Panels whose template is still on its way.
    bool IsLoading(const std::string& name) const;

    // ---- input blocking, for the overlays and tests ----
    bool InputBlocked() const;
    bool WaitShown() const { return waitBlocks_ > 0; }

  private:
    struct Pending {
        std::string name;
        std::unique_ptr<UIBasePanel> panel;
        UIBasePanel::Callback callBack;
    };
    struct Registered {
        std::type_index type;
        std::unique_ptr<UIBasePanel> panel;
    };

    void OpenPanelRaw(const std::string& name, std::type_index type,
                      const std::function<std::unique_ptr<UIBasePanel>()>& make, bool keepsAcrossScenes,
                      std::shared_ptr<PanelParamBase> param, UIBasePanel::Callback callBack);
    void ClosePanelRaw(std::type_index type, UIBasePanel::Callback callBack);
    UIBasePanel* GetPanelRaw(std::type_index type) const;
    void OnViewArrived(const std::string& name, std::type_index type, UIViewBase* view);
    void InitPanel(UIViewBase* view, std::unique_ptr<UIBasePanel> panel, std::type_index type,
                   UIBasePanel::Callback callBack);
    void RefreshPanel(UIBasePanel* panel, bool isOpen);
    void PanelChanged(UIBasePanel* panel, bool isOpen);
    void MoveMaskTo(UIBasePanel* panel);
    void HoldPanelBlock(UIBasePanel* panel);
    void ReleasePanelBlock(UIBasePanel* panel);
    void ScheduleRelease();
    void AutoRelease();
    void ApplyOverlays();
    void RemoveName(const std::string& name);

    EventHandle PanelWillChangeEvent;
    EventHandle GameIgnoreAllEvent;
    EventHandle PanelChangedEvent;
    EventHandle OpenPanelEvent;
    std::vector<std::string> m_BasePanels;
    std::vector<Registered> m_PanelDics;
    std::vector<Pending> pending_;
    Injection::Context* m_Context = nullptr;
    Core::Timer* timer = nullptr;

    std::vector<UIBasePanel*> panelBlocks_;
    int plainBlocks_ = 0;
    int waitBlocks_ = 0;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
