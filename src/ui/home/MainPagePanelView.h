#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/stage/StageTypes.h"
#include "engine/core/Signal.h"
#include "ui/framework/UIViewBase.h"
#include "ui/home/MainPageToggle.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class MyToggleGroup;
class PageView;
class UIButton;

// The home screen's controls: the currency bar with its "+" buttons, the sign-in, settings and gift
// buttons, the tab bar over a pager of five pages, the stage slots with their arrows and the start
// button with its power price. The stage slots are copies of the slot templates of the strip, each made
// mapItemMax times when the view is first used; it only shows, the panel decides.
class MainPagePanelView : public UIViewBase {
  public:
    static constexpr int mapItemMax = 3;
    static constexpr const char* kMapStripPath = "Content/Pages/List/Main/MapArea/Strip";
    // A stage slot template is a child of the strip whose name starts so.
    static constexpr const char* kMapItemPrefix = "MapItem";

    struct MapSlot {
        engine::SceneObject* root = nullptr;
        UIButton* button = nullptr;
        engine::Image* icon = nullptr;
        engine::SceneObject* lock = nullptr;
        engine::SceneObject* select = nullptr;
        engine::Text* sceneNum = nullptr;
        int mapId = 0;
    };

    // The prefab nodes of the slot templates, read with the template.
    void SetMapItemNodes(std::vector<nlohmann::json> nodes) { mapItemNodes_ = std::move(nodes); }

    void Init() override;
    void Dispose() override;

    // Slot i shows stage i; slots past the list are hidden.
    void RefreshMapItems(const std::vector<MapItemInfo>& infos);
    // Pages of the strip, one per template set; the page holding `mapId` when asked.
    int MapPageCount() const;
    int MapPageOf(int mapId) const;
    void ShowMapPage(int page);
    int MapPage() const { return mapPage_; }

    void SetCoin(int coins);
    void SetDiamond(int diamonds);
    void SetAdTicket(int tickets);
    void SetFragment(int fragments);
    void SetPower(int power, int powerLimit);
    void SetPowerPrice(int cost);
    void SetArrowsVisible(bool visible);
    // Pages to that tab; at once (no glide) when asked.
    void ShowPage(MainPageToggle page, bool instant);

    UIButton* StartBtn() const { return startBtn_; }
    UIButton* SignBtn() const { return signBtn_; }
    UIButton* SettingBtn() const { return settingBtn_; }
    UIButton* GiftBtn() const { return giftBtn_; }
    UIButton* CoinAddBtn() const { return coinAddBtn_; }
    UIButton* DiamondAddBtn() const { return diamondAddBtn_; }
    UIButton* PowerAddBtn() const { return powerAddBtn_; }
    UIButton* AdTicketAddBtn() const { return adTicketAddBtn_; }
    UIButton* FragmentAddBtn() const { return fragmentAddBtn_; }
    UIButton* LeftArrow() const { return leftArrow_; }
    UIButton* RightArrow() const { return rightArrow_; }
    MyToggleGroup* Tabs() const { return tabs_; }
    PageView* Pager() const { return pager_; }
    // Where the talent page's content goes.
    engine::Transform* TalentPageRoot() const;
    // Where the hero page's content goes.
    engine::Transform* HeroPageRoot() const;
    // Where the hang-up page's content goes.
    engine::Transform* HungUpPageRoot() const;
    const std::vector<MapSlot>& MapSlots() const { return mapSlots_; }

    engine::Text* CoinText() const { return coinText_; }
    engine::Text* DiamondText() const { return diamondText_; }
    engine::Text* AdTicketText() const { return adTicketText_; }
    engine::Text* FragmentText() const { return fragmentText_; }
    engine::Text* PowerText() const { return powerText_; }
    engine::Image* PowerBar() const { return powerBar_; }
    engine::Text* PowerPriceText() const { return powerPriceText_; }
    engine::Text* StageNumText() const { return stageNumText_; }
    engine::SceneObject* Arrows() const { return arrows_; }

    // A stage slot was clicked, with its stage id.
    engine::Signal<int> OnMapItemClickNotify;

  private:
    void MakeMapSlots();
    void FindControls();

    std::vector<nlohmann::json> mapItemNodes_;
    std::vector<MapSlot> mapSlots_;
    std::vector<engine::Connection> slotClicks_;
    engine::SceneObject* strip_ = nullptr;
    float mapPageWidth_ = 0.f;
    int mapPage_ = 0;
    int shownMaps_ = 0;

    UIButton* startBtn_ = nullptr;
    UIButton* signBtn_ = nullptr;
    UIButton* settingBtn_ = nullptr;
    UIButton* giftBtn_ = nullptr;
    UIButton* coinAddBtn_ = nullptr;
    UIButton* diamondAddBtn_ = nullptr;
    UIButton* powerAddBtn_ = nullptr;
    UIButton* adTicketAddBtn_ = nullptr;
    UIButton* fragmentAddBtn_ = nullptr;
    UIButton* leftArrow_ = nullptr;
    UIButton* rightArrow_ = nullptr;
    MyToggleGroup* tabs_ = nullptr;
    PageView* pager_ = nullptr;
    engine::SceneObject* talentRoot_ = nullptr;
    engine::SceneObject* heroRoot_ = nullptr;
    engine::SceneObject* hungUpRoot_ = nullptr;
    engine::SceneObject* arrows_ = nullptr;
    engine::Text* coinText_ = nullptr;
    engine::Text* diamondText_ = nullptr;
    engine::Text* adTicketText_ = nullptr;
    engine::Text* fragmentText_ = nullptr;
    engine::Text* powerText_ = nullptr;
    engine::Image* powerBar_ = nullptr;
    engine::Text* powerPriceText_ = nullptr;
    engine::Text* stageNumText_ = nullptr;
};

}  // namespace Game
