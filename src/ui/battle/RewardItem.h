#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game {

// One reward line of the result screen: the icon at "ItemIcon" (from the icon atlas), the amount at
// "ItemNum" and the reward's name at "ItemDes".
class RewardItem : public engine::Component {
  public:
    void RefreshItem(const std::string& iconId, int itemNum, int desId);
    void Active(bool active);

    const std::string& IconId() const { return wantedIcon_; }
    engine::Text* ItemNum() const { return itemNum_; }
    engine::Text* ItemDes() const { return itemDes_; }

  private:
    void Bind();

    engine::Image* itemIcon_ = nullptr;
    engine::Text* itemNum_ = nullptr;
    engine::Text* itemDes_ = nullptr;
    std::string wantedIcon_;
    bool bound_ = false;
};

}  // namespace Game
