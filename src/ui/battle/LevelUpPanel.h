#pragma once

#include <string>
#include <vector>

#include "battle/player/SkillItemInfo.h"
#include "engine/core/Signal.h"
#include "skills/display/SkillIconPanel.h"
#include "ui/battle/LevelUpPanelView.h"
#include "ui/framework/PanelParamBase.h"

namespace Game {

class OfferOverride;

class LevelUpPanelParam : public PanelParamBase {};

// The level-up choice: three offers from the hero's roster, one taken by a click, or after an advert
// re-rolled or all taken. The battle is paused while it is shown.
class LevelUpPanel : public SkillIconPanel {
  public:
    LevelUpPanelView* View() const override;

    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    // Re-rolls the offers and shows them with the held skills and the bonus list; once a choice is made
    // the offers stay as they were while the panel closes.
    void RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) override;
    void ShowSkillInfo() override;
    void HideSkillInfo() override;

    void SetTakeAll();
    void OnItemClick(int skillId);
    void OnReselectBtnClick();
    void OnTakeAllBtnBtnClick();

    const std::vector<SkillItemInfo>& LuckInfos() const { return luckInfos; }
    const std::vector<SkillItemInfo>& TakeAlls() const { return takeAlls; }
    // Shown, no choice made yet and not on its way out.
    bool Choosing() const;

  private:
    void RollOffers();
    void ShowOffers();
    void Finish();

    LevelUpPanelView* view = nullptr;
    std::vector<SkillItemInfo> luckInfos;
    std::vector<SkillItemInfo> takeAlls;
    OfferOverride* offers_ = nullptr;
    bool shown_ = false;
    bool chosen_ = false;
    std::vector<engine::Connection> buttons_;
    EventHandle itemClick_;
};

}  // namespace Game
