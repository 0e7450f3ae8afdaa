/*
 * Drives a screen through its life: Construct injects services, Mediate attaches the view and
 * calls Init, and Open and Close may then alternate until Dispose. Open and Close each build a
 * paused sequence through overridable hooks, play it if a tween was added, and finish at once
 * otherwise. Starting one direction cancels the other, together with its waiting callback. Hiding
 * keeps the view for the next opening; Dispose gives it up. Requests for adverts and purchases
 * from screens also pass through here.
 */
#include "ui/framework/UIBasePanel.h"

#include "core/GameStateManager.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/AdvertService.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/tutorial/GuideMgr.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/PoolMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

namespace {

void Run(const std::string& what, const UIBasePanel::Callback& cb) {
    // Calling an empty std::function throws, and callers may leave their callback out.
    if (cb)
        engine::Guarded(what, cb);
}

}  // namespace

UIBasePanel::~UIBasePanel() {
    // The completion handlers capture this, so neither sequence may outlive the panel.
    m_OpenSequence.Kill();
    m_CloseSequence.Kill();
}

void UIBasePanel::Construct(ParamPtr param) {
    m_ViewParam = std::move(param);
    Injection::Context* ctx = m_ViewParam ? m_ViewParam->Context() : nullptr;
    if (!ctx)
        return;
    try {
        Injection::Injector(*ctx).Inject(this);
    } catch (const Injection::InjectionError&) {
        // Logged by the context; the panel opens with the services it got.
    }
}

void UIBasePanel::InjectFields(Injection::Injector& injector) {
    Mediator<UIViewBase>::InjectFields(injector);
    // If one Get throws, the services after it are not set, and neither are the fields a derived
    // class fetches after calling this. That is why users test pointers such as uiMgr and guideMgr
    // for null.
    timer = injector.Get<Core::Timer>();
    poolMgr = injector.Get<PoolMgr>();
    gameStateMgr = injector.Get<GameStateManager>();
    uiMgr = injector.Get<UIManager>();
    audioMgr = injector.Get<AudioMgr>();
    guideMgr = injector.Get<GuideMgr>();
}

void UIBasePanel::Mediate(UIViewBase* view) {
    // The view is attached first because the Init overrides look up their buttons through View().
    Mediator<UIViewBase>::Mediate(view);
    Init();
}

void UIBasePanel::Init() {
    InitGuide();
}

void UIBasePanel::InitGuide() {
    // The tutorial's anchors register themselves once they exist; the panel only follows its steps.
    if (guideMgr)
        guideHandle_ = guideMgr->OnNextGuideChangedEvent.Subscribe(
            [this](const GuideTable* row) { OnNextGuideChanged(row); });
}

void UIBasePanel::OnNextGuideChanged(const GuideTable* /*guideTable*/) {}

void UIBasePanel::InjectView() {
    UIViewBase* view = View();
    Injection::Context* ctx = m_ViewParam ? m_ViewParam->Context() : nullptr;
    if (!view || !ctx)
        return;
    Injection::Injector injector(*ctx);
    for (UIButton* button : view->GetObject().GetComponentsInChildren<UIButton>(true)) {
        // The try sits inside the loop so that one button failing does not keep the rest from
        // being injected.
        try {
            injector.Inject(button);
        } catch (const Injection::InjectionError&) {
            // Logged; the button works without its sound.
        }
    }
}

void UIBasePanel::Open(ParamPtr param, Callback callBack) {
    m_ViewParam = std::move(param);
    // A close still running is overtaken: the panel ends up shown.
    if (m_CloseSequence.IsActive()) {
        // The interrupted close never reaches FinishClose, so its callers are not called back and
        // the view is not hidden.
        m_CloseSequence.Kill();
        closeCallBack_ = nullptr;
    }
    openCallBack_ = std::move(callBack);
    // PreOpen runs before Show so that the panel becomes visible in its starting pose, for example
    // at zero scale. It also kills an open still running, whose callback the line above has
    // already replaced.
    PreOpen();
    Show();
    // With no tween added there is nothing to wait for, so the callback runs before Open returns.
    if (!m_CustomOpenSequence) {
        m_OpenSequence.Kill();
        FinishOpen();
        return;
    }
    m_OpenSequence.OnComplete([this] { FinishOpen(); });
    m_OpenSequence.Play();
}

void UIBasePanel::Close(Callback callBack) {
    UIViewBase* view = View();
    // A refused request ends here: callBack is not run and no event goes out.
    if (!view || view->AlwaysShow)
        return;
    if (m_CloseSequence.IsActive()) {
        // Already on its way out: one close, and both callers hear of it once.
        if (callBack)
            closeCallBack_ = [first = std::move(closeCallBack_), second = std::move(callBack)] {
                // Callbacks nest in order of arrival. With A waiting, B makes the stored function
                // A then B, and a later C makes it (A then B) then C.
                if (first)
                    first();
                second();
            };
        return;
    }
    // An open still running never finishes: its callback is dropped, not run after the close.
    m_OpenSequence.Kill();
    openCallBack_ = nullptr;
    closeCallBack_ = std::move(callBack);
    PreClose();
    if (!m_CustomCloseSequence) {
        m_CloseSequence.Kill();
        FinishClose();
        return;
    }
    m_CloseSequence.OnComplete([this] { FinishClose(); });
    m_CloseSequence.Play();
}

void UIBasePanel::PreOpen() {
    EventManager::PanelWillChangeEvent.BroadCastEvent(this, true);
    // The reset comes before the tweens are built, so it cannot undo what the hooks prepare.
    ResetPanel();
    InitOpenTween();
}

void UIBasePanel::PreClose() {
    EventManager::PanelWillChangeEvent.BroadCastEvent(this, false);
    InitCloseTween();
}

void UIBasePanel::InitOpenTween() {
    // Overrides must call this before adding tweens: it discards the old sequence and clears the
    // flag that tells Open to wait. The new sequence stays paused until Open plays it.
    m_OpenSequence.Kill();
    m_OpenSequence = engine::tween::NewSequence();
    m_OpenSequence.Pause();
    m_CustomOpenSequence = false;
}

void UIBasePanel::InitCloseTween() {
    m_CloseSequence.Kill();
    m_CloseSequence = engine::tween::NewSequence();
    m_CloseSequence.Pause();
    m_CustomCloseSequence = false;
}

void UIBasePanel::AppendOpenTween(engine::Tween t) {
    // Each tween starts at 0, so the longest one sets the duration: a 0.5 s scale with a 0.2 s
    // fade finishes after 0.5 s, not 0.7 s.
    m_OpenSequence.Insert(0.f, t);
    m_CustomOpenSequence = true;
}

void UIBasePanel::JoinOpenTween(engine::Tween t) {
    m_OpenSequence.Insert(0.f, t);
    m_CustomOpenSequence = true;
}

void UIBasePanel::AppendCloseTween(engine::Tween t) {
    m_CloseSequence.Insert(0.f, t);
    m_CustomCloseSequence = true;
}

void UIBasePanel::FinishOpen() {
    // The member is emptied before the call, so a callback that opens the panel again can store a
    // new one without it being wiped afterwards.
    Callback cb = std::exchange(openCallBack_, nullptr);
    Run("open callback of " + panelName_, cb);
    EventManager::PanelChangedEvent.BroadCastEvent(this, true);
    if (guideMgr)
        OnNextGuideChanged(guideMgr->CurGuideTable());
}

void UIBasePanel::FinishClose() {
    Callback cb = std::exchange(closeCallBack_, nullptr);
    // Unlike on opening, listeners hear of the change before the caller does. Hide comes last, so
    // the view is still enabled while the callback runs.
    EventManager::PanelChangedEvent.BroadCastEvent(this, false);
    Run("close callback of " + panelName_, cb);
    Hide();
}

void UIBasePanel::OnPanelLoadComplete(Callback callBack) {
    // Uses the parameter already kept in m_ViewParam. It is passed as a copy, so Open can assign
    // the member from it.
    Open(m_ViewParam, std::move(callBack));
}

void UIBasePanel::Show() {
    UIViewBase* view = View();
    if (!view)
        return;
    view->GetObject().layer = engine::PhysicsLayers::UI2D;
    if (engine::CanvasGroup* g = view->CanvasGroup())
        g->blocksRaycasts = true;
    if (engine::Canvas* c = view->GetCanvas())
        c->SetEnabled(true);
}

void UIBasePanel::Hide() {
    UIViewBase* view = View();
    if (!view)
        return;
    // The object is neither deactivated nor destroyed: input, layer and canvas are switched off,
    // and Show switches the same three back on.
    if (engine::CanvasGroup* g = view->CanvasGroup())
        g->blocksRaycasts = false;
    view->GetObject().layer = engine::PhysicsLayers::DisUI;
    if (engine::Canvas* c = view->GetCanvas())
        c->SetEnabled(false);
    ResetPanel();
}

void UIBasePanel::PlayAdOrExchange(AdKey adKey, std::function<void(bool)> callback, bool canExchange) {
    // Holds callback by reference, so it may be used only while callback has not been moved away.
    // Each branch that moves it returns right after.
    auto answer = [this, &callback](bool success) {
        if (callback)
            engine::Guarded("advert callback of " + panelName_, [&] { callback(success); });
    };
    if (guideMgr && guideMgr->CanSkipAd()) {
        answer(true);
        return;
    }
    // The hang-up hire always plays its advert.
    if (canExchange && adKey != AdKey::afk_reward) {
        // The exchange panel's No button comes back here with canExchange false, which skips this
        // branch and so ends the loop.
        if (uiMgr) {
            uiMgr->OpenPanel<ExChangePanel>(std::make_shared<ExChangePanelParam>(adKey, std::move(callback)));
            return;
        }
        engine::Log::Error("ExChangePanel: no UI manager to open it; advert " +
                           std::string(AdKeyName(adKey)) + " plays instead");
    }
    if (AdvertService* ads = AdvertService::Current()) {
        // The answer may come frames later, after this panel has moved on: the caller checks.
        ads->PlayAd(adKey, std::move(callback));
        return;
    }
    engine::Log::Error("advert service is not available; advert " + std::string(AdKeyName(adKey)) +
                       " refused");
    answer(false);
}

void UIBasePanel::Pay(int payKey, std::function<void(bool)> callback) {
    engine::Log::Error("store is not available; purchase " + std::to_string(payKey) + " refused");
    if (callback)
        engine::Guarded("purchase callback of " + panelName_, [&] { callback(false); });
}

void UIBasePanel::ExchangDimond(int diamond, const std::string& description) {
    engine::Log::Error("diamond exchange is not available; " + std::to_string(diamond) + " for " +
                       description + " refused");
}

void UIBasePanel::Dispose() {
    guideHandle_.Release();
    m_OpenSequence.Kill();
    m_CloseSequence.Kill();
    openCallBack_ = nullptr;
    closeCallBack_ = nullptr;
    // Kept in a local because the view is still needed after the panel has been detached from it.
    UIViewBase* view = View();
    Unmediate();
    if (view) {
        // The view leaves in one of three ways: destroyed if it outlives scenes, returned if the
        // pool handed it out, otherwise disposed and destroyed here. The pool asked is m_PoolMgr
        // from SetPool, not the injected poolMgr.
        if (KeepsAcrossScenes()) {
            engine::Log::Info(" UIBasePanel Dispose " + panelName_);
            engine::SceneObject::Destroy(view->GetObject());
        } else if (m_PoolMgr && m_PoolMgr->IsHandedOut(view)) {
            m_PoolMgr->DeSpawn(view, true);
        } else {
            view->Dispose();
            engine::SceneObject::Destroy(view->GetObject());
        }
    }
    m_View.Reset();
    m_ViewParam.reset();
    timer = nullptr;
    audioMgr = nullptr;
    m_PoolMgr = nullptr;
}

}  // namespace Game
