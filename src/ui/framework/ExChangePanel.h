#pragma once

#include <functional>
#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "ui/framework/AdKey.h"
#include "ui/framework/ExChangePanelView.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIBaseNoModelPanel.h"

namespace Game {

class UserModel;

// What the offer is for: the advert key, and the answer to give (true: the reward is granted).
struct ExChangePanelParam : PanelParamBase {
    ExChangePanelParam(Game::AdKey key, std::function<void(bool)> callBack)
        : AdKey(key), CallBack(std::move(callBack)) {}
    Game::AdKey AdKey = Game::AdKey::none;
    std::function<void(bool)> CallBack;
};

// Offers one ad ticket in place of an advert. Yes spends the ticket and, once closed, grants; with no
// ticket left it says so and stays. No closes and plays the advert instead. Close only closes: the
// offer is dropped unanswered. Each opening answers at most once.
class ExChangePanel : public UIBaseNoModelPanel {
  public:
    static constexpr int kNotEnoughText = 10380;

    ExChangePanelView* View() const override;
    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Open(ParamPtr param, Callback callBack) override;
    void Close(Callback callBack) override;
    void Dispose() override;

    void OnYesBtnClick();
    void OnNoBtnClick();
    void OnCloseBtnClick();

  private:
    void ShowTickets();
    // The offer of this opening, taken once; empty once answered or closed.
    std::shared_ptr<ExChangePanelParam> TakeOffer();

    UserModel* userModel_ = nullptr;
    std::shared_ptr<ExChangePanelParam> offer_;
    std::vector<engine::Connection> buttons_;
    EventHandle ticketsChanged_;
};

}  // namespace Game
