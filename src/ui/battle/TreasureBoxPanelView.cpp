/*
 * Shows the chest animation and then its result. Play starts the clip, Update copies the current
 * frame to the chest's Image, and the clip's OnAnimEnd event is passed on as animEnd. Refresh
 * turns on the coin area and fills the items, centring them when there are fewer upgrades than
 * places. Init records the items' places in designX_, from which Refresh works out each position.
 */
#include "ui/battle/TreasureBoxPanelView.h"

#include <algorithm>
#include <string>

#include "engine/anim/SpriteAnimator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "skills/display/SkillItem.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {
constexpr std::string_view kAnimEnd = "OnAnimEnd";
}

void TreasureBoxPanelView::Init() {
    UIViewBase::Init();
    engine::SceneObject& root = GetObject();
    animationComp_ = FindComponent<engine::SpriteAnimator>(root, "Panel/TreasureBox");
    boxImage_ = FindComponent<engine::Image>(root, "Panel/TreasureBox");
    coinArea_ = root.FindChild("Panel/CoinsImage");
    submitBtn_ = FindComponent<UIButton>(root, "Panel/CoinsImage/SubmitBtn");
    doubleBtn_ = FindComponent<UIButton>(root, "Panel/CoinsImage/DoubleBtn");
    addHpBtn_ = FindComponent<UIButton>(root, "Panel/CoinsImage/AddHpBtn");
    coins_ = FindComponent<engine::Text>(root, "Panel/CoinsImage/Coins");
    iconItems_ = root.GetComponentsInChildren<SkillItem>(true);
    // Refresh moves the items, so their places are read only while the stored count differs.
    // Dispose keeps designX_, and a second Init on the same items does not take moved positions
    // for the template's.
    if (designX_.size() != iconItems_.size()) {
        designX_.clear();
        for (SkillItem* item : iconItems_) {
            auto* rect = item->GetObject().GetComponent<engine::RectTransform>();
            designX_.push_back(rect ? rect->anchoredPosition.x : 0.f);
        }
    }
    clipEvents_.Reset();
    if (animationComp_)
        clipEvents_ = animationComp_->animationEvent.Connect([this](const std::string& fn) {
            if (fn == kAnimEnd)
                animEnd.Emit();
        });
    SelfActive(false);
}

void TreasureBoxPanelView::Dispose() {
    clipEvents_.Reset();
    animationComp_ = nullptr;
    boxImage_ = nullptr;
    coinArea_ = nullptr;
    submitBtn_ = doubleBtn_ = addHpBtn_ = nullptr;
    coins_ = nullptr;
    iconItems_.clear();
    UIViewBase::Dispose();
}

void TreasureBoxPanelView::Play() {
    if (!animationComp_) {
        // Without the chest there is nothing to wait for.
        animEnd.Emit();
        return;
    }
    // A clip that does not start would send no end event, so the end is reported at once and the
    // result still comes.
    if (!animationComp_->Play(kAnim)) {
        animEnd.Emit();
        return;
    }
    // Puts a frame on the Image now instead of waiting for the next Update.
    ShowFrame();
}

// The clip drives a world sprite; on a canvas its frames go to the chest's Image.
void TreasureBoxPanelView::ShowFrame() {
    if (!animationComp_ || !boxImage_)
        return;
    const engine::SpriteClip* clip = animationComp_->Current();
    const int i = animationComp_->FrameIndex();
    // Sets the sprite only on a change, as this runs on every Update.
    if (clip && i >= 0 && static_cast<size_t>(i) < clip->frames.size() &&
        boxImage_->sprite != clip->frames[i])
        boxImage_->SetSprite(clip->frames[static_cast<size_t>(i)]);
}

void TreasureBoxPanelView::Update() {
    ShowFrame();
}

void TreasureBoxPanelView::Refresh(const std::vector<SkillItemInfo>& infos) {
    if (coinArea_)
        coinArea_->SetActive(true);
    if (coins_)
        coins_->text = "+" + std::to_string(static_cast<int>(infos.size()) * 100);
    for (size_t i = 0; i < iconItems_.size(); ++i)
        iconItems_[i]->Refresh(i < infos.size() ? &infos[i] : nullptr);
    // Fewer upgrades than places: the shown ones sit centred, at the places' spacing.
    const size_t n = std::min(infos.size(), iconItems_.size());
    // A single place gives no spacing to work with, and n of 0 would make the unsigned n - 1 wrap.
    if (n == 0 || designX_.size() < 2)
        return;
    const float step = designX_[1] - designX_[0];
    const float centre = (designX_.front() + designX_.back()) / 2.f;
    // With places at -150, 0 and 150, step is 150 and centre 0: two upgrades land at -75 and 75,
    // one at 0, three at their own places.
    for (size_t i = 0; i < n; ++i)
        if (auto* rect = iconItems_[i]->GetObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition.x =
                centre + (static_cast<float>(i) - static_cast<float>(n - 1) / 2.f) * step;
}

void TreasureBoxPanelView::SelfActive(bool active) {
    if (coinArea_)
        coinArea_->SetActive(active);
    for (SkillItem* item : iconItems_)
        item->GetObject().SetActive(active);
}

}  // namespace Game
