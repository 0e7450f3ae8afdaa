#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Lifecycle.h"
#include "core/events/IRelease.h"
#include "engine/tween/Tween.h"
#include "ui/framework/AdKey.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIViewBase.h"
#include "world/Mediator.h"
#include "world/injection/WorldFlags.h"

namespace Game {

namespace Core {
class Timer;
}
class GameStateManager;
class UIManager;
class AudioMgr;
class GuideMgr;
struct GuideTable;

// The logic side of a screen. One object per panel class lives as long as the manager; its view is
// fetched from the pool once and then moved between the shown and hidden roots.
class UIBasePanel : public Mediator<UIViewBase>, public Disposable {
  public:
    using Callback = std::function<void()>;
    using ParamPtr = std::shared_ptr<PanelParamBase>;

    ~UIBasePanel() override;

    // Keeps the parameter and injects the services of its context (none without one).
    void Construct(ParamPtr param);
    void InjectFields(Injection::Injector& injector) override;

    void Mediate(UIViewBase* view) override;
    void Show() override;
    void Hide() override;

    virtual void InitGuide();
    virtual void OnNextGuideChanged(const GuideTable* guideTable);
    virtual void Init();
    // Gives every button of the view the services of the parameter's context.
    virtual void InjectView();
    virtual void Open(ParamPtr param, Callback callBack);
    virtual void Close(Callback callBack);
    virtual void Refresh(ParamPtr param) { m_ViewParam = std::move(param); }
    virtual void ResetPanel() {}
    virtual void PreOpen();
    virtual void PreClose();
    virtual void InitOpenTween();
    virtual void InitCloseTween();
    void Dispose() override;

    void OnPanelLoadComplete(Callback callBack);
    // All three run `t` alongside what the sequence already holds.
    void AppendOpenTween(engine::Tween t);
    void JoinOpenTween(engine::Tween t);
    void AppendCloseTween(engine::Tween t);
    void PlayGuide() {}
    void PlayGuideById(int /*id*/) {}

    // The one way a screen asks for a rewarded advert: the tutorial skips it, an ad ticket may stand in
    // (`canExchange`, through the exchange panel; never for afk_reward), otherwise the advert plays.
    // `callback` gets true only when the reward is earned, and at most one answer; false at once when
    // there is no advert service. Store requests fail, logged, until the store exists, so no screen
    // hands out a reward for nothing.
    void PlayAdOrExchange(AdKey adKey, std::function<void(bool)> callback, bool canExchange);
    void Pay(int payKey, std::function<void(bool)> callback);
    void ExchangDimond(int diamond, const std::string& description);

    const ParamPtr& ViewParam() const { return m_ViewParam; }
    void SetViewParam(ParamPtr param) { m_ViewParam = std::move(param); }
    // Class name the manager registered this panel under.
    const std::string& PanelName() const { return panelName_; }
    void SetPanelName(std::string name) { panelName_ = std::move(name); }
    bool Opening() const { return m_OpenSequence.IsActive(); }
    bool Closing() const { return m_CloseSequence.IsActive(); }
    // Whether the class carries DontDestroyOnLoadScene (its view is destroyed, not pooled).
    bool KeepsAcrossScenes() const { return keepsAcrossScenes_; }
    void SetKeepsAcrossScenes(bool keep) { keepsAcrossScenes_ = keep; }
    // The pools its view goes back to.
    void SetPool(PoolMgr* pool) { m_PoolMgr = pool; }

  protected:
    engine::Sequence m_OpenSequence;
    engine::Sequence m_CloseSequence;
    bool m_CustomOpenSequence = false;
    bool m_CustomCloseSequence = false;
    ParamPtr m_ViewParam;
    Core::Timer* timer = nullptr;
    PoolMgr* poolMgr = nullptr;
    GameStateManager* gameStateMgr = nullptr;
    UIManager* uiMgr = nullptr;
    AudioMgr* audioMgr = nullptr;
    GuideMgr* guideMgr = nullptr;

  private:
    void FinishOpen();
    void FinishClose();

    Callback openCallBack_;
    Callback closeCallBack_;
    std::string panelName_;
    bool keepsAcrossScenes_ = false;
    EventHandle guideHandle_;
};

// What a panel class declares when its view outlives scene changes.
template <class T>
bool PanelKeepsAcrossScenes() {
    return Injection::Has(Injection::FlagsOf<T>(), Injection::WorldFlags::DontDestroyOnLoadScene);
}

}  // namespace Game
