/*
 * Draws a number as a row of digit sprites and lifts it for a short time. Show lays out the digits
 * and resets the clock; UpdateView then moves the view until the time is up and runs the finish
 * callback once. Digit renderers are kept from one Show to the next, with spare ones switched off.
 */
#include "battle/drop/NumberView.h"

#include "core/Tools.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void NumberView::Init() {
    ViewBase::Init();
    showing_ = false;
    finish_ = nullptr;
    // Rebuilt from the object's own children, which may include digits created in an earlier use.
    digitRenderers_.clear();
    for (engine::SpriteRenderer* r : GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        digitRenderers_.push_back(r);
}

engine::SpriteRenderer& NumberView::DigitRenderer(size_t index) {
    // Grows the row on demand: with two renderers present, index 3 creates Digit2 and Digit3.
    while (digitRenderers_.size() <= index) {
        auto& child =
            engine::SceneObject::Create("Digit" + std::to_string(digitRenderers_.size()), &GetObject());
        auto& r = child.AddComponent<engine::SpriteRenderer>();
        r.sortingLayer = static_cast<int>(GlobalEnum::SortingLayer::UI);
        digitRenderers_.push_back(&r);
    }
    return *digitRenderers_[index];
}

void NumberView::Show(int num, NumType type, engine::Vec3 pos, std::function<void()> finish) {
    digits_ = std::to_string(num < 0 ? -num : num);
    const std::string& set = type == NumType::Red ? RedAsset : WhiteAsset;
    // Centres the row on the view: three digits sit at -0.26, 0 and 0.26, a single digit at 0.
    const float left = -0.5f * kDigitWidth * static_cast<float>(digits_.size() - 1);
    for (size_t i = 0; i < digits_.size(); ++i) {
        engine::SpriteRenderer& r = DigitRenderer(i);
        r.sprite = set + digits_[i];
        r.sortingLayer = static_cast<int>(GlobalEnum::SortingLayer::UI);
        r.GetObject().SetActive(true);
        r.GetTransform().localPosition = {left + kDigitWidth * static_cast<float>(i), 0.f, 0.f};
    }
    // Hides what a longer number left behind: after 120, showing 45 switches off the third digit.
    for (size_t i = digits_.size(); i < digitRenderers_.size(); ++i)
        digitRenderers_[i]->GetObject().SetActive(false);
    start_ = pos;
    SetPosition(pos);
    rise_ = Tools::RandomFloat(kRiseMin, kRiseMax);
    duration_ = Tools::RandomFloat(kTimeMin, kTimeMax);
    elapsed_ = 0.f;
    finish_ = std::move(finish);
    showing_ = true;
}

void NumberView::UpdateView() {
    if (!showing_)
        return;
    elapsed_ += engine::Engine::Get().DeltaTime();
    // Clamped so that a long frame cannot carry the number past its top; a zero duration ends at
    // once.
    const float t = duration_ > 0.f ? std::min(elapsed_ / duration_, 1.f) : 1.f;
    // Quick at first, settling at the top.
    const float eased = 1.f - (1.f - t) * (1.f - t);
    // At half the time, t = 0.5 gives 0.75 of the rise.
    SetPosition({start_.x, start_.y + rise_ * eased, start_.z});
    if (t < 1.f)
        return;
    // State is settled before the callback, which may dispose of this view or show a new number.
    // The callback is moved to a local because Dispose clears finish_ and would otherwise destroy
    // it while it runs.
    showing_ = false;
    if (auto f = std::move(finish_))
        f();
}

void NumberView::Dispose() {
    showing_ = false;
    finish_ = nullptr;
    ViewBase::Dispose();
}

}  // namespace Game
