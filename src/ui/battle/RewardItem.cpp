/*
 * Fills one reward line, with the number and description set at once and the icon when its sprite
 * arrives, matched by the id that RefreshItem keeps in wantedIcon_.
 */
#include "ui/battle/RewardItem.h"

#include "core/GlobalEnum.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "ui/framework/FindComponent.h"
#include "world/SpriteTools.h"

namespace Game {

void RewardItem::Bind() {
    // The lookup runs once; a child that was missing then stays null, and RefreshItem skips it.
    if (bound_)
        return;
    bound_ = true;
    engine::SceneObject& root = GetObject();
    itemIcon_ = FindComponent<engine::Image>(root, "ItemIcon");
    itemNum_ = FindComponent<engine::Text>(root, "ItemNum");
    itemDes_ = FindComponent<engine::Text>(root, "ItemDes");
}

void RewardItem::RefreshItem(const std::string& iconId, int itemNum, int desId) {
    Bind();
    if (itemNum_)
        itemNum_->text = std::to_string(itemNum);
    if (itemDes_)
        itemDes_->text = LanguageMgr::GetLanguage(desId);
    // Set before the request, so that a sprite delivered straight away passes the comparison in
    // the callback.
    wantedIcon_ = iconId;
    if (!itemIcon_)
        return;
    // The callback may run after the line is gone, so it reaches the item through self and checks
    // for null.
    engine::Ref<RewardItem> self(this);
    SpriteTools::SetSprite(GlobalEnum::SpriteAtlasType::Icon, iconId,
                           [self, iconId](AssetPtr<SpriteAsset> sprite) {
                               RewardItem* item = self.Get();
                               // A later refresh of a reused line wins over an earlier icon still on its way.
                               if (!item || !sprite || item->wantedIcon_ != iconId || !item->itemIcon_)
                                   return;
                               item->itemIcon_->SetSprite(sprite->Reference());
                           });
}

void RewardItem::Active(bool active) {
    GetObject().SetActive(active);
}

}  // namespace Game
