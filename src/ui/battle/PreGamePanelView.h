#pragma once

#include <vector>

#include "core/GlobalEnum.h"
#include "core/Multicast.h"
#include "engine/core/Signal.h"
#include "ui/framework/UIViewBase.h"

namespace Game {

class PreAdItem;
class UIButton;

// The pre-battle offer: every bonus item found below the view and the close button at "Panel/CloseBtn".
// An item click is told on as the item's factor and amount.
class PreGamePanelView : public UIViewBase {
  public:
    void Init() override;
    void Dispose() override;

    void OnItemClick(PreAdItem* item);

    UIButton* CloseBtn() const { return closeBtn_; }
    const std::vector<PreAdItem*>& Items() const { return items_; }

    Core::BasicMulticast<GlobalEnum::TalentType, float> OnPreItemClickNotify;

  private:
    UIButton* closeBtn_ = nullptr;
    std::vector<PreAdItem*> items_;
    std::vector<engine::Connection> itemClicks_;
};

}  // namespace Game
