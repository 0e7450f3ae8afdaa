#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace Game {

class PageView;
class UIButton;

// A pager's page indicator: one button per page, the current one wider by CellScale; clicking one
// pages there.
class SliderController : public engine::Component {
  public:
    float CellScale = 1.32f;

    // Links the pager (or none) and follows its page changes.
    void SetPageView(PageView* pager);
    PageView* GetPageView() const { return pageView.Get(); }

    void OnEnable() override;
    void OnDestroy() override;

    void OnBtnClick(int index);
    // Marks button `index` as the current page.
    void Select(int index);

    engine::Vec2 CellSize() const { return cellSize; }
    const std::vector<engine::Ref<UIButton>>& Buttons() const { return btns; }

  private:
    void Hook();

    engine::Ref<PageView> pageView;
    std::vector<engine::Ref<UIButton>> btns;
    std::vector<engine::Connection> connections_;
    engine::Connection pageConnection_;
    engine::Vec2 cellSize{};
    bool hooked_ = false;
};

}  // namespace Game
