/*
 * Fills the talent detail area from one talent record and turns the card in when a different
 * talent appears. Awake looks up the child nodes once, and Refresh writes to whichever of them
 * were found, so a template lacking a node loses just that piece. The last shown id decides
 * whether the turn plays, and the running tween is kept so that it can be ended.
 */
#include "ui/home/TalentInfo.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/records/TalentRecords.h"
#include "ui/framework/FindComponent.h"
#include "ui/motion/RotateIn.h"

namespace Game {

void TalentInfo::Awake() {
    engine::SceneObject& root = GetObject();
    engine::SceneObject* card = root.FindChild("Card");
    if (!card)
        engine::Log::Error(root.Name() + ": missing Card; the detail does not turn in");
    card_ = card ? &card->GetTransform() : nullptr;
    icon_ = FindComponent<engine::Image>(root, "Card/Icon");
    name_ = FindComponent<engine::Text>(root, "Card/Name");
    des_ = FindComponent<engine::Text>(root, "Card/Des");
    price_ = FindComponent<engine::Text>(root, "LevelUpBtn/Price/Num");
    priceGroup_ = root.FindChild("LevelUpBtn/Price");
    maxMark_ = root.FindChild("LevelUpBtn/Max");
    lockHint_ = root.FindChild("Card/LockHint");
}

void TalentInfo::OnDestroy() {
    // The turn works on the card's transform, so it ends with the component.
    turn_.Kill();
}

void TalentInfo::Refresh(const TalentItemInfo& info) {
    // shownId_ starts at 0, so the first talent with a nonzero id turns in too; redrawing the same
    // talent with new numbers does not restart the turn.
    const bool another = info.Id != shownId_;
    shownId_ = info.Id;
    // An empty icon name clears the sprite instead of leaving the bare "Icon/" prefix as a name.
    if (icon_)
        icon_->sprite = info.Icon.empty() ? std::string() : "Icon/" + info.Icon;
    if (name_)
        name_->text = info.Name;
    if (des_)
        des_->text = info.Des;
    if (price_)
        price_->text = "x" + std::to_string(info.Coins);
    // Nothing is left to buy at the top level: the mark stands where the price was.
    if (priceGroup_)
        priceGroup_->SetActive(!info.IsMaxLevel());
    if (maxMark_)
        maxMark_->SetActive(info.IsMaxLevel());
    if (lockHint_)
        lockHint_->SetActive(info.IsLock);
    if (another)
        PlayRotateIn();
}

void TalentInfo::PlayRotateIn() {
    if (!card_)
        return;
    // A quick second click: the first turn jumps to its end before the next one starts.
    turn_.Kill(true);
    turn_ = RotateIn(*card_, kRotateInSeconds, kRotateInFrom);
}

}  // namespace Game
