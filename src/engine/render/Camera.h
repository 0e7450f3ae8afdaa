#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClear { SolidColor, Nothing };

// Orthographic camera looking down -z at the world plane. Screen points are pixels with the origin at
// the top-left and y down (the same space as pointer positions); world y goes up. The view covers the
// whole screen: orthographicSize world units from the centre to the top edge, and as much width as
// the screen's aspect ratio gives.
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    static constexpr const char* kMainTag = "MainCamera";

    float orthographicSize = 5.4f;
    Color background{0.1f, 0.1f, 0.12f, 1.f};
    CameraClear clear = CameraClear::SolidColor;
    float depth = 0.f;           // lower depth draws first
    uint32_t cullingMask = ~0u;  // bit n draws objects of layer n

    // The first active camera tagged "MainCamera", else null.
    static Camera* Main();
    // Active and enabled cameras, in drawing order (depth, then creation).
    static std::vector<Camera*> Drawing();

    // Screen size the conversions use: the engine's, or 1920x1080 with no engine.
    static Vec2 ScreenSize();
    float Aspect() const;
    float PixelsPerUnit() const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // What the camera shows, in world units: x = left, y = bottom.
    Rect VisibleWorldRect() const;
    bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    uint64_t Serial() const { return serial_; }

  private:
    uint64_t serial_;
};

}  // namespace engine
