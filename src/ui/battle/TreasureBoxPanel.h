#pragma once

#include <vector>

#include "battle/player/SkillItemInfo.h"
#include "engine/core/Signal.h"
#include "ui/battle/TreasureBoxPanelView.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIBaseModelPanel.h"

namespace Game {

class OfferOverride;
class UserModel;

class TreasureBoxPanelParam : public PanelParamBase {};

// A treasure box: the chest opens, then upgrades of the hero's unfinished skills (as many as its luck
// gives) and 100 coins for each; an advert doubles both or gives a full heal instead. The battle is
// paused while it is open and the box pays once.
class TreasureBoxPanel : public UIBaseModelPanel {
  public:
    TreasureBoxPanelView* View() const override;

    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Open(ParamPtr param, Callback callBack) override;
    void Close(Callback callBack) override;
    void Dispose() override;

    void OnAnimEnd();
    void OnSubmitBtnClick();
    void OnDoubleBtnClick();
    void OnAddHpBtnClick();

    const std::vector<SkillItemInfo>& ItemInfos() const { return itemInfos; }
    // The result is shown and nothing is paid yet.
    bool ShowsResult() const { return resultShown_ && !paid_ && !Closing(); }

  private:
    void Pay(int coinsPerItem, int rounds);
    void Finish();

    TreasureBoxPanelView* view = nullptr;
    std::vector<SkillItemInfo> itemInfos;
    OfferOverride* offers_ = nullptr;
    bool open_ = false;
    bool resultShown_ = false;
    bool paid_ = false;
    std::vector<engine::Connection> wires_;
};

}  // namespace Game
