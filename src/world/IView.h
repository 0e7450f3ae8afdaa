#pragma once

namespace Game {

namespace Core {
class Timer;
}
class UIManager;

// What pools and entities need of any view: battle views and panel views alike.
class IView {
  public:
    virtual ~IView() = default;
    virtual Core::Timer* timer() const = 0;
    virtual void SetTimer(Core::Timer* t) = 0;
    virtual UIManager* uiMgr() const = 0;
    virtual void SetUiMgr(UIManager* m) = 0;
    virtual bool Disposed() const = 0;
    virtual bool Paused() const = 0;
    virtual void Init() = 0;
    virtual void UpdateView() = 0;
    virtual void LateUpdateView() = 0;
    virtual void FixedUpdateView() = 0;
    virtual void OnDisableView() = 0;
    virtual void OnEnableView() = 0;
    virtual void Dispose() = 0;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvets() = 0;
    virtual void Pause(bool pause) = 0;
};

}  // namespace Game
