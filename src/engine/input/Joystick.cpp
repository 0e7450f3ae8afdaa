/*
 * Merges a finger, the keys and a controller stick into one direction, in that order of
 * preference. Awake finds the node's rectangle and the two child pictures; each Update then drops
 * a finished finger, looks for a new press, picks a source and emits the signals. What counts as
 * steering is source_, not the vector, so a finger resting at the centre keeps the joystick
 * active. Disabling the component goes through Release, which ends steering at once.
 */
#include "engine/input/Joystick.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The root counts as under itself; a null start gives false.
bool IsUnder(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->Parent())
        if (o == &root)
            return true;
    return false;
}

}  // namespace

float Joystick::AngleOf(Vec2 v) {
    constexpr float kDegrees = 57.29577951308232f;
    // atan2 takes -x and y in place of y and x, which puts zero on the up axis: (1, 0) gives
    // atan2(-1, 0), or -90.
    return std::atan2(-v.x, v.y) * kDegrees;
}

Vec2 Joystick::KeyboardVector(const Input& in) {
    auto held = [&in](SDL_Scancode a, SDL_Scancode b) { return in.GetKey(a) || in.GetKey(b); };
    Vec2 v{static_cast<float>(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) -
               static_cast<float>(held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)),
           static_cast<float>(held(SDL_SCANCODE_W, SDL_SCANCODE_UP)) -
               static_cast<float>(held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN))};
    // W and D give (1, 1), which becomes about (0.71, 0.71). Opposite keys cancel to zero.
    return v.Length() > 1.f ? v.Normalized() : v;
}

void Joystick::Awake() {
    FindParts();
    ShowBase(false);
}

void Joystick::FindParts() {
    area_ = GetObject().GetComponent<RectTransform>();
    if (!area_)
        Log::Error("Joystick " + GetObject().Name() + ": no RectTransform for its touch area");
    SceneObject* base = GetObject().FindChild("Base");
    SceneObject* knob = GetObject().FindChild("Base/Knob");
    if (!base || !knob)
        Log::Error("Joystick " + GetObject().Name() + ": no child Base or Base/Knob");
    base_ = Ref<SceneObject>(base);
    knob_ = Ref<SceneObject>(knob);
    // The base is placed in the area's local space, whose origin is the area's pivot.
    if (area_ && base)
        if (auto* r = base->GetComponent<RectTransform>())
            r->anchorMin = r->anchorMax = area_->pivot;
}

bool Joystick::TakesPress(Vec2 screen) const {
    if (!area_ || !area_->ContainsScreenPoint(screen))
        return false;
    // Buttons and panels keep their presses; the joystick's own pictures do not count.
    SceneObject* hit = UiSystem::Raycast(screen);
    // Hitting nothing also counts, so the touch area needs no picture of its own.
    return !hit || IsUnder(hit, GetObject());
}

Vec2 Joystick::PointerVector(Vec2 screen) {
    // A radius of zero or less falls back to 1, which keeps the division below defined.
    const float r = radius > 0.f ? radius : 1.f;
    Vec2 offset = area_ ? area_->ScreenToLocalPoint(screen) - baseLocal_ : Vec2{};
    if (offset.Length() > r)
        offset = offset.Normalized() * r;
    knobOffset_ = offset;
    if (SceneObject* knob = knob_.Get())
        if (auto* kr = knob->GetComponent<RectTransform>())
            kr->anchoredPosition = offset;
    // With radius 120, a finger 60 units right of the base gives (0.5, 0); at 180 the knob stops
    // at 120 and the vector is (1, 0).
    return offset * (1.f / r);
}

void Joystick::ShowBase(bool show) {
    if (SceneObject* base = base_.Get())
        if (base->ActiveSelf() != show)
            base->SetActive(show);
}

void Joystick::Update() {
    Input& in = Engine::Get().GetInput();
    Vec2 v{};
    JoystickSource src = JoystickSource::None;

    if (tracking_) {
        const PointerState* p = in.GetPointer(pointer_);
        // The up flag catches a finger lifted and pressed again within one frame, when held is
        // already true. The scan below can then take the new press and move the base.
        if (!p || !p->held || p->up) {
            tracking_ = false;
            ShowBase(false);
        }
    }
    if (!tracking_ && area_) {
        for (const PointerEvent& e : in.PointerEvents()) {
            if (e.phase != PointerPhase::Down || !TakesPress(e.position))
                continue;
            const PointerState* p = in.GetPointer(e.id);
            if (!p || !p->held)
                continue;  // a tap that went down and up within this frame
            tracking_ = true;
            pointer_ = e.id;
            // The base is centred on the press, so steering starts from a zero vector until the
            // finger moves.
            baseLocal_ = area_->ScreenToLocalPoint(e.position);
            if (SceneObject* base = base_.Get())
                if (auto* br = base->GetComponent<RectTransform>())
                    br->anchoredPosition = baseLocal_;
            ShowBase(true);
            break;
        }
    }
    if (tracking_) {
        const PointerState* p = in.GetPointer(pointer_);
        v = PointerVector(p ? p->position : Vec2{});
        src = JoystickSource::Pointer;
    } else if (keyboard && (v = KeyboardVector(in), v.x != 0.f || v.y != 0.f)) {
        src = JoystickSource::Keyboard;
    } else if (controller) {
        v = in.Stick();
        if (v.Length() > 1.f)
            v = v.Normalized();
        if (v.x != 0.f || v.y != 0.f)
            src = JoystickSource::Stick;
        else
            v = {};
    }
    // Only the vector is zeroed; the source stays, so moved still fires with (0, 0) while
    // angleChanged does not.
    if (v.Length() < deadZone)
        v = {};

    // Read before source_ changes, to spot the end of steering. The new state is stored before any
    // signal, so handlers read current values.
    const bool wasActive = Active();
    source_ = src;
    direction_ = v;
    if (!Active()) {
        if (wasActive)
            released.Emit();
        return;
    }
    moved.Emit(v);
    if (v.x != 0.f || v.y != 0.f) {
        angle_ = AngleOf(v);
        angleChanged.Emit(angle_);
    }
}

void Joystick::Release() {
    // Without this check, disabling an idle joystick would emit released. The last angle is kept.
    const bool wasActive = Active();
    tracking_ = false;
    source_ = JoystickSource::None;
    direction_ = {};
    knobOffset_ = {};
    ShowBase(false);
    if (wasActive)
        released.Emit();
}

void Joystick::OnDisable() {
    Release();
}

}  // namespace engine
