#pragma once

#include "battle/views/ViewMaterial.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Game {

// A bright band sweeping across an image. The renderer has no shaders, so the band is an overlay: a
// translucent strip in the material's colour, clipped to the image's rectangle by a mask child, moved
// by the material's values the way the shine shader reads them.
class UIFlowLight : public engine::Component {
  public:
    static constexpr const char* kShader = "MyGame/UI/Flowlight";
    static constexpr float kBandWidth = 0.22f;       // of the image's width
    static constexpr float kSweepsPerSpeed = 0.05f;  // sweeps per second per unit of _MoveSpeed

    float widthRate = 1.f;
    float heightRate = 1.f;
    float xOffsetRate = 0.f;
    float yOffsetRate = 0.f;
    engine::Color tintCol = engine::Color::White();
    float speed = 12.f;
    bool directR = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Writes the fields into the material.
    void SetUIFlow();
    void SetShader() { SetUIFlow(); }

    // Where the band's centre is, as a fraction of the image's width (it enters and leaves outside).
    float BandCenter() const;
    const ViewMaterial* Material() const { return hasMaterial_ ? &material_ : nullptr; }
    engine::Image* Band() const { return band_.Get(); }
    engine::Image* MaskableGraphic() const { return maskableGraphic.Get(); }

    // Advances the sweep by `dt` seconds.
    void Advance(float dt);

  private:
    void PlaceBand();

    engine::Ref<engine::Image> maskableGraphic;
    engine::Ref<engine::Image> band_;
    ViewMaterial material_;
    bool hasMaterial_ = false;
    bool applied_ = false;
    float phase_ = 0.f;  // 0..1 of one sweep
};

}  // namespace Game
