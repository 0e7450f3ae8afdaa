#pragma once

#include "ui/framework/UIViewBase.h"

namespace engine {
class Text;
}

namespace Game {

class UIButton;

// The ad-ticket offer: a ticket beside the advert mark, the player's ticket count at "Frame/Count", and
// the yes (spend a ticket), no (watch the advert) and close buttons.
class ExChangePanelView : public UIViewBase {
  public:
    static constexpr int kTicketCountText = 10132;  // "You have: {0}"

    void Init() override;
    void Dispose() override;

    // Shows the ticket count in the current language.
    void SetTickets(int tickets);

    UIButton* YesBtn() const { return yesBtn_; }
    UIButton* NoBtn() const { return noBtn_; }
    UIButton* CloseBtn() const { return closeBtn_; }
    engine::Text* Count() const { return count_; }

  private:
    UIButton* yesBtn_ = nullptr;
    UIButton* noBtn_ = nullptr;
    UIButton* closeBtn_ = nullptr;
    engine::Text* count_ = nullptr;
};

}  // namespace Game
