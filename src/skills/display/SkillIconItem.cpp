/*
 * Drives one skill slot: binds its image and level badge on first use, then fills them from a
 * record or a bare icon id. Sprites arrive through a callback, so the last requested id is
 * remembered and checked on arrival; a slot that was refilled or hidden meanwhile ignores the old
 * sprite.
 */
#include "skills/display/SkillIconItem.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/SpriteTools.h"

namespace Game {

void SkillIconItem::Bind() {
    if (bound_)
        return;
    // Set before the lookups, so a slot with missing parts logs its errors once and is not
    // searched again on later calls.
    bound_ = true;
    if (engine::Transform* t = GetTransform().Find("skill01Icon"))
        icon = t->GetObject().GetComponent<engine::Image>();
    if (engine::Transform* t = GetTransform().Find("levelImg")) {
        levelBadge_ = &t->GetObject();
        if (engine::Transform* text = t->Find("skillLevel"))
            level = text->GetObject().GetComponent<engine::Text>();
    }
    if (!icon)
        engine::Log::Error("skills: slot " + GetObject().Name() + " has no image skill01Icon");
    if (!levelBadge_ || !level)
        engine::Log::Error("skills: slot " + GetObject().Name() + " has no level badge levelImg/skillLevel");
}

void SkillIconItem::Refresh(const SkillItemInfo& info) {
    Bind();
    if (icon)
        SetIcon(info.IconId);
    if (info.MaxLevel != 0) {
        if (levelBadge_)
            levelBadge_->SetActive(false);
    } else if (info.Lv != 0 && levelBadge_) {
        levelBadge_->SetActive(true);
        if (level)
            level->text = std::to_string(info.Lv);
    }
}

void SkillIconItem::Refresh(const std::string& iconId) {
    Bind();
    if (icon)
        SetIcon(iconId);
}

void SkillIconItem::SetIcon(const std::string& id) {
    Bind();
    wantedIcon_ = id;
    // The callback holds a reference it must resolve again, not a bare pointer, because the slot
    // may be gone when the sprite arrives.
    engine::Ref<SkillIconItem> self(this);
    SpriteTools::SetSprite(GlobalEnum::SpriteAtlasType::Icon, id, [self, id](AssetPtr<SpriteAsset> sprite) {
        SkillIconItem* item = self.Get();
        // If A is requested and then B, a late A finds wantedIcon_ equal to B and is dropped.
        if (!item || !sprite || item->wantedIcon_ != id || !item->icon)
            return;
        item->icon->SetSprite(sprite->Reference());
        item->icon->GetObject().SetActive(true);
    });
}

void SkillIconItem::Hide() {
    Bind();
    // Forgetting the id makes a sprite still on its way fail the comparison in SetIcon, so it
    // cannot show the hidden image again.
    wantedIcon_.clear();
    if (icon)
        icon->GetObject().SetActive(false);
    if (levelBadge_)
        levelBadge_->SetActive(false);
}

}  // namespace Game
