#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Game {

class TipItem;

// The toast layer: the hidden template item and the parent the shown items go under.
class TipPanelView : public engine::Component {
  public:
    void SetTipItem(TipItem* item) { tipItem = item; }
    void SetTipsItemTrans(engine::SceneObject* parent) { tipsItemTrans = parent; }
    TipItem* GetTipItem() const { return tipItem.Get(); }
    engine::SceneObject* TipsItemTrans() const { return tipsItemTrans.Get(); }

  private:
    engine::Ref<TipItem> tipItem;
    engine::Ref<engine::SceneObject> tipsItemTrans;
};

}  // namespace Game
