#pragma once

#include <vector>

#include "core/Multicast.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "ui/framework/UIViewBase.h"

namespace engine {
class SceneObject;
}

namespace Game {

class HeroItem;
class RoleInfo;
class UIButton;

// The hang-up hero choice: a grid of hero items made from the prefab "HeroItem" under "Panel/List/Grid"
// (rows of `columns`, centred), the hint over it, and either the choose button or, when a hero is
// offered for hire, the hire text and the hire button; the close button. A click on an item is told
// on as the hero id; the panel owns the rules.
class SelectAutoHeroPanelView : public UIViewBase {
  public:
    static constexpr const char* kGridPath = "Panel/List/Grid";
    // Template settings: items per row, and the step from one item to the next (x right, y down).
    int columns = 5;
    engine::Vec2 spacing{170.f, 170.f};

    void Init() override;
    void Dispose() override;

    // One item per hero (spares hidden, none selected); `hire` swaps the choose controls for the
    // hire ones.
    void ShowHeroes(const std::vector<const RoleInfo*>& roles, bool hire);
    // Frames the item of that hero alone (0: none).
    void Select(int id);

    // The items in use (hidden spares are not listed).
    std::vector<HeroItem*> Items() const;
    UIButton* ChooseBtn() const { return chooseBtn_; }
    UIButton* HireBtn() const { return hireBtn_; }
    UIButton* CloseBtn() const { return closeBtn_; }
    engine::SceneObject* Hint() const { return hint_; }
    engine::SceneObject* HireText() const { return hireText_; }

    Core::BasicMulticast<int> OnHeroClickEvent;

  private:
    HeroItem* MakeItem(size_t index);
    void Place(HeroItem& item, size_t index, size_t count) const;

    engine::SceneObject* grid_ = nullptr;
    engine::SceneObject* hint_ = nullptr;
    engine::SceneObject* hireText_ = nullptr;
    UIButton* chooseBtn_ = nullptr;
    UIButton* hireBtn_ = nullptr;
    UIButton* closeBtn_ = nullptr;
    std::vector<HeroItem*> items_;
    size_t shown_ = 0;
    std::vector<EventHandle> itemClicks_;
};

}  // namespace Game
