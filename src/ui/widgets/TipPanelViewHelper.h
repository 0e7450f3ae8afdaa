#pragma once

#include <deque>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Game {

class TipItem;
class TipPanelView;

// Shows every text sent to EventManager::TipEvent as a rising toast. Items are reused: a finished
// toast waits in the idle queue for the next text.
class TipPanelViewHelper : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    void ShowTip(const std::string& text);

    TipPanelView* View() const { return m_View.Get(); }
    size_t IdleCount() const { return m_Items.size(); }
    size_t ItemCount() const { return made_; }

  private:
    std::deque<engine::Ref<TipItem>> m_Items;
    engine::Ref<TipPanelView> m_View;
    size_t made_ = 0;
    bool listening_ = false;
};

}  // namespace Game
