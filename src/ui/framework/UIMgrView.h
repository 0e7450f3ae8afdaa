#pragma once

#include "ui/framework/UIViewBase.h"

namespace engine {
class Camera;
class Image;
class SceneObject;
class Transform;
}  // namespace engine

namespace Game {

// The panel manager's own scene object: the UI camera, the shared dimming mask, the input-blocking
// overlay with its wait and invisible faces, and the roots of shown and hidden panels. The template
// holds the camera and the overlays; Init makes the two roots.
class UIMgrView : public UIViewBase {
  public:
    static constexpr float kSpinnerDegreesPerSecond = 270.f;

    void Init() override;
    void Update() override;

    engine::Camera* UICamera() const { return m_UICamera; }
    engine::Image* Mask() const { return m_Mask; }
    engine::Transform* UI2DRoot() const { return m_2DUIRoot; }
    engine::Transform* DisUIRoot() const { return m_DisUIRoot; }
    engine::SceneObject* GlobalMask() const { return m_GlobalMask; }
    engine::SceneObject* WaitMask() const { return m_WaitMask; }
    engine::SceneObject* IgnoreMask() const { return m_IgnoreMask; }
    bool Inited() const { return m_2DUIRoot != nullptr; }

    // Shows the overlay: `ignore` blocks all input, `wait` picks the visible waiting face over the
    // invisible one.
    void SetGlobalMask(bool ignore, bool wait);
    // Phones buzz; desktop and headless runs only remember the last request.
    void VibrateMobile(int milliseconds) { lastVibration_ = milliseconds; }
    int LastVibration() const { return lastVibration_; }

  private:
    engine::Transform* MakeRoot(const char* name);

    engine::Camera* m_UICamera = nullptr;
    engine::Image* m_Mask = nullptr;
    engine::SceneObject* m_GlobalMask = nullptr;
    engine::SceneObject* m_WaitMask = nullptr;
    engine::SceneObject* m_IgnoreMask = nullptr;
    engine::Transform* m_2DUIRoot = nullptr;
    engine::Transform* m_DisUIRoot = nullptr;
    engine::Transform* spinner_ = nullptr;
    int lastVibration_ = 0;
};

}  // namespace Game
