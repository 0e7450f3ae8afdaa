/*
 * Runs the choice between spending a ticket and watching an advert. Open stores the offer in
 * offer_, and a button either takes it out through TakeOffer or drops it. The Yes and No handlers
 * pass their follow-up as the close callback, so it runs when the closing animation has ended. The
 * ticket count is redrawn on opening and on each ticket event until Close or Dispose releases the
 * subscription.
 */
#include "ui/framework/ExChangePanel.h"

#include <utility>

#include "core/events/EventManager.h"
#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

ExChangePanelView* ExChangePanel::View() const {
    return dynamic_cast<ExChangePanelView*>(UIBasePanel::View());
}

void ExChangePanel::InjectFields(Injection::Injector& injector) {
    UIBaseNoModelPanel::InjectFields(injector);
    // May be null when the context has no profile; the panel then shows 0 tickets and Yes answers
    // with the not-enough tip.
    userModel_ = injector.GetContext().TryGet<UserModel>();
}

void ExChangePanel::Init() {
    UIBaseNoModelPanel::Init();
    InjectView();
    ExChangePanelView* view = View();
    // Connections from an earlier Init are dropped first, so the list holds only those made to the
    // current view.
    buttons_.clear();
    if (!view)
        return;
    if (UIButton* b = view->YesBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnYesBtnClick(); }));
    if (UIButton* b = view->NoBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnNoBtnClick(); }));
    if (UIButton* b = view->CloseBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnCloseBtnClick(); }));
}

void ExChangePanel::Open(ParamPtr param, Callback callBack) {
    offer_ = std::dynamic_pointer_cast<ExChangePanelParam>(param);
    if (!offer_)
        engine::Log::Error("ExChangePanel: opened without an offer; its buttons only close it");
    UIBaseNoModelPanel::Open(std::move(param), std::move(callBack));
    ticketsChanged_ = EventManager::UserAdTicketChangedEvent.Subscribe([this](int) { ShowTickets(); });
    ShowTickets();
}

void ExChangePanel::Close(Callback callBack) {
    ticketsChanged_.Release();
    UIBaseNoModelPanel::Close(std::move(callBack));
}

void ExChangePanel::Dispose() {
    ticketsChanged_.Release();
    buttons_.clear();
    offer_.reset();
    userModel_ = nullptr;
    UIBaseNoModelPanel::Dispose();
}

void ExChangePanel::ShowTickets() {
    if (ExChangePanelView* view = View())
        view->SetTickets(userModel_ ? userModel_->AdTicket() : 0);
}

std::shared_ptr<ExChangePanelParam> ExChangePanel::TakeOffer() {
    // A button pressed while the panel shrinks away finds the offer already answered.
    if (Closing())
        return nullptr;
    // Emptying offer_ while handing it out is what limits an opening to one answer: a second call
    // gets null.
    return std::exchange(offer_, nullptr);
}

void ExChangePanel::OnYesBtnClick() {
    if (!offer_ || Closing())
        return;
    // The offer and closing checks above come first so that a second press cannot spend another
    // ticket. When the spend fails, offer_ is left in place and the player can still choose No.
    if (!userModel_ || !userModel_->ChangeAdTicket(-1)) {
        EventManager::TipEvent.Invoke(LanguageMgr::GetLanguage(kNotEnoughText));
        return;
    }
    auto offer = TakeOffer();
    // The lambda shares ownership of the offer, because offer_ is already empty by the time the
    // panel has closed.
    auto grant = [offer] {
        if (offer->CallBack)
            engine::Guarded("ExChangePanel: the callback", [&] { offer->CallBack(true); });
    };
    if (uiMgr)
        uiMgr->ClosePanel<ExChangePanel>(grant);
    else
        Close(grant);
}

void ExChangePanel::OnNoBtnClick() {
    if (Closing())
        return;
    auto offer = TakeOffer();
    // Without an offer there is no advert key to play, so No behaves like the close button.
    if (!offer) {
        OnCloseBtnClick();
        return;
    }
    // Once closed, the advert itself: never the ticket offer again.
    auto watch = [this, offer] { PlayAdOrExchange(offer->AdKey, offer->CallBack, false); };
    if (uiMgr)
        uiMgr->ClosePanel<ExChangePanel>(watch);
    else
        Close(watch);
}

void ExChangePanel::OnCloseBtnClick() {
    if (Closing())
        return;
    offer_.reset();
    if (uiMgr)
        uiMgr->ClosePanel<ExChangePanel>();
    else
        Close({});
}

}  // namespace Game
