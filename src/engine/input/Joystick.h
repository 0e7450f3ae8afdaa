#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

enum class JoystickSource { None, Pointer, Keyboard, Stick };

// The on-screen joystick. Its node's rectangle is the touch area: a press there that does not land on
// a UI control brings up the base ("Base") under the finger, and the knob ("Base/Knob") follows the
// finger within `radius`; letting go hides both. WASD and the arrow keys (by scancode) and a game
// controller's left stick drive the same output while no finger steers.
//
// The output vector is at most 1 long; inside the dead zone it is (0, 0). The angle is in degrees: the
// turn about z that takes the up axis onto the vector (right is -90, up 0, left 90).
class Joystick : public Component {
  public:
    float radius = 120.f;   // local units of the node (reference pixels on a scaled canvas)
    float deadZone = 0.1f;  // fraction of the radius
    bool keyboard = true;
    bool controller = true;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    bool Active() const { return source_ != JoystickSource::None; }
    JoystickSource Source() const { return source_; }
    Vec2 Direction() const { return direction_; }
    float Angle() const { return angle_; }
    // Where the base sits, in the node's local units (valid while a finger steers).
    Vec2 BaseLocalPosition() const { return baseLocal_; }
    Vec2 KnobOffset() const { return knobOffset_; }

    // Each frame while steered, with the current vector.
    Signal<Vec2> moved;
    // Each frame while steered and off-centre, with the angle.
    Signal<float> angleChanged;
    // Once when steering stops (finger up, keys and stick let go).
    Signal<> released;

    static float AngleOf(Vec2 v);
    // The keys' vector: each axis -1, 0 or 1, diagonals brought to length 1.
    static Vec2 KeyboardVector(const Input& input);

  private:
    void FindParts();
    bool TakesPress(Vec2 screen) const;
    Vec2 PointerVector(Vec2 screen);
    void ShowBase(bool show);
    void Release();

    RectTransform* area_ = nullptr;
    Ref<SceneObject> base_;
    Ref<SceneObject> knob_;
    PointerId pointer_ = kMousePointer;
    bool tracking_ = false;
    JoystickSource source_ = JoystickSource::None;
    Vec2 direction_{};
    float angle_ = -90.f;
    Vec2 baseLocal_{};
    Vec2 knobOffset_{};
};

}  // namespace engine
