/*
 * Sweeps a tinted band across an image. Awake builds a mask with the band inside it, SetUIFlow
 * copies the settings into material_, and each Update advances phase_ and places the band from it.
 * Speed, direction and colour are read back from material_, so fields changed later take effect
 * after another SetUIFlow; OnEnable calls it just once. Without an Image, Awake stops before
 * anything is built.
 */
#include "ui/widgets/UIFlowLight.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/SpritePixels.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void UIFlowLight::Awake() {
    maskableGraphic = GetObject().GetComponent<engine::Image>();
    engine::Image* image = maskableGraphic.Get();
    if (!image)
        return;
    material_.shader = kShader;
    hasMaterial_ = true;
    if (!image->sprite.empty())
        if (const engine::SpriteImage* s = engine::SpritePixels::Find(image->sprite); s && s->page) {
            float w = static_cast<float>(s->page->w);
            float h = static_cast<float>(s->page->h);
            if (w > 0.f && h > 0.f) {
                // Shares of the texture page: a sprite 64 by 50 at x 128, y 100 on a 256 by 400
                // page gets width 0.25, height 0.125, x 0.5 and y (400 - 150) / 400 = 0.625.
                widthRate = static_cast<float>(s->rect.w) / w;
                heightRate = static_cast<float>(s->rect.h) / h;
                xOffsetRate = static_cast<float>(s->rect.x) / w;
                // Measured from the bottom of the texture, as texture coordinates run.
                yOffsetRate = (h - static_cast<float>(s->rect.y + s->rect.h)) / h;
            }
        }

    auto& mask = engine::SceneObject::Create("Flowlight", &GetObject());
    auto& mrt = mask.AddComponent<engine::RectTransform>();
    // Corner anchors with no extra size make the mask follow the image's size.
    mrt.anchorMin = {0.f, 0.f};
    mrt.anchorMax = {1.f, 1.f};
    mrt.sizeDelta = {0.f, 0.f};
    mask.AddComponent<engine::RectMask2D>();
    auto& bandObj = engine::SceneObject::Create("Band", &mask);
    auto& brt = bandObj.AddComponent<engine::RectTransform>();
    brt.anchorMin = {0.f, 0.f};
    brt.anchorMax = {kBandWidth, 1.f};
    brt.sizeDelta = {0.f, 0.f};
    auto& band = bandObj.AddComponent<engine::Image>();
    // Pointer hits go to what lies beneath, not to the moving band.
    band.raycastTarget = false;
    band_ = &band;
    PlaceBand();
}

void UIFlowLight::OnEnable() {
    if (!applied_) {
        applied_ = true;
        SetUIFlow();
    }
}

void UIFlowLight::SetUIFlow() {
    if (!hasMaterial_)
        return;
    material_.SetColor("_FlowlightColor", tintCol);
    material_.SetFloat("_MoveSpeed", speed);
    material_.SetFloat("_WidthRate", widthRate);
    material_.SetFloat("_HeightRate", heightRate);
    material_.SetFloat("_XOffset", xOffsetRate);
    material_.SetFloat("_YOffset", yOffsetRate);
    material_.SetFloat("_ClipSoftX", 10.f);
    material_.SetFloat("_ClipSoftY", 10.f);
    material_.SetInt("_DirectR", directR ? 1 : 0);
    PlaceBand();
}

void UIFlowLight::Update() {
    Advance(engine::Engine::Get().UnscaledDeltaTime());
}

void UIFlowLight::Advance(float dt) {
    if (!hasMaterial_)
        return;
    float sweeps = material_.GetFloat("_MoveSpeed", speed) * kSweepsPerSpeed * dt;
    // Wraps the phase: 0.9 + 0.25 becomes 0.15. fmod keeps the sign, so a step back from 0.1 by
    // 0.3 gives -0.2, which is then raised to 0.8.
    phase_ = std::fmod(phase_ + sweeps, 1.f);
    if (phase_ < 0.f)
        phase_ += 1.f;
    PlaceBand();
}

float UIFlowLight::BandCenter() const {
    // From one band-width before the left edge to one after the right one.
    float travel = 1.f + 2.f * kBandWidth;
    float p = material_.GetInt("_DirectR", directR ? 1 : 0) ? phase_ : 1.f - phase_;
    // p at 0, 0.5 and 1 puts the centre at -kBandWidth, 0.5 and 1 + kBandWidth. At both ends the
    // band lies wholly outside the mask, so the jump when the phase wraps is not seen.
    return -kBandWidth + p * travel;
}

void UIFlowLight::PlaceBand() {
    engine::Image* band = band_.Get();
    if (!band)
        return;
    auto* rt = band->GetObject().GetComponent<engine::RectTransform>();
    float left = BandCenter() - kBandWidth * 0.5f;
    rt->anchorMin = {left, 0.f};
    rt->anchorMax = {left + kBandWidth, 1.f};
    engine::Color c = material_.GetColor("_FlowlightColor", tintCol);
    // c is a copy, so the fade is applied afresh each time and does not build up.
    c.a *= 0.45f;
    band->color = c;
}

}  // namespace Game
