#pragma once

#include "engine/scene/Component.h"

namespace Game {

// On the main camera: fits its half-height to the screen's aspect.
class MainCameraAdapt : public engine::Component {
  public:
    void Awake() override;
};

// On a sprite background: sizes it to the camera's view.
class AdaptBg : public engine::Component {
  public:
    void Start() override;
};

// On an animated background: scales it with the camera's half-height.
class AdaptSpineBg : public engine::Component {
  public:
    void Start() override;
};

// On a UI canvas: makes its scaler match width on wide screens and height otherwise.
class AdaptUICanvas : public engine::Component {
  public:
    void Awake() override;
};

// Shows the frame rate in a Text on the same object, twice a second.
class FpsCounter : public engine::Component {
  public:
    void Update() override;

  private:
    int frames_ = 0;
    double since_ = 0.0;
};

}  // namespace Game
