#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using PointerId = int64_t;
// The mouse is pointer 0; touch fingers get their own ids.
constexpr PointerId kMousePointer = 0;

enum class PointerPhase { Down, Move, Up, Cancel };

// One pointer as the current frame sees it. Positions are screen pixels, origin top-left, y down.
struct PointerState {
    PointerId id = kMousePointer;
    Vec2 position{};
    Vec2 delta{};  // movement during this frame
    Vec2 pressPosition{};
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up (or was cancelled) this frame
};

// A pointer event of this frame, in arrival order (a tap can go down and up within one frame).
struct PointerEvent {
    PointerId id = kMousePointer;
    Vec2 position{};
    PointerPhase phase = PointerPhase::Move;
};

// Keyboard, pointers, game controller and focus. Raw events are queued between frames (by the window
// loop or by tests) and applied together at the start of a frame, so every reader in a frame sees the
// same state; the "this frame" edges are cleared at its end.
class Input {
  public:
    Input() = default;

    // --- raw events ---
    void PushKey(SDL_Scancode sc, bool down);
    void PushPointer(PointerId id, float x, float y, PointerPhase phase);
    void PushScroll(float dy);
    void PushFocus(bool focused);
    // Left stick in [-1, 1] on both axes, y up (the window loop flips the controller's y).
    void PushStick(float x, float y);
    void PushButton(SDL_GameControllerButton button, bool down);

    // --- frame hooks (the engine calls these) ---
    void BeginFrame();
    void EndFrame();
    // Focus changes queued since the last call, oldest first.
    std::vector<bool> TakeFocusChanges();

    // --- keyboard ---
    bool GetKey(SDL_Scancode sc) const;
    bool GetKeyDown(SDL_Scancode sc) const;
    bool GetKeyUp(SDL_Scancode sc) const;
    bool AnyKeyDown() const { return anyKeyDown_; }

    // --- pointers ---
    // The primary pointer: the first one that went down and is still held, else the last one seen.
    const PointerState& Primary() const { return primary_; }
    Vec2 PointerPosition() const { return primary_.position; }
    bool PointerDown() const { return primary_.down; }
    bool PointerHeld() const { return primary_.held; }
    bool PointerUp() const { return primary_.up; }
    // Every pointer known this frame (held ones and those released this frame).
    const std::vector<PointerState>& Pointers() const { return pointers_; }
    const PointerState* GetPointer(PointerId id) const;
    int HeldPointerCount() const;
    // Events of this frame in arrival order, all pointers.
    const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }
    PointerId PrimaryId() const { return primary_.id; }
    float ScrollDelta() const { return scroll_; }

    // --- game controller ---
    // Left stick with the dead zone applied (values inside it read as zero, the rest rescaled).
    Vec2 Stick() const;
    Vec2 RawStick() const { return stick_; }
    float stickDeadZone = 0.2f;
    bool GetButton(SDL_GameControllerButton b) const;
    bool GetButtonDown(SDL_GameControllerButton b) const;
    bool GetButtonUp(SDL_GameControllerButton b) const;

    bool Focused() const { return focused_; }

  private:
    struct Edge {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct RawEvent {
        enum class Kind { Key, Pointer, Scroll, Focus, Stick, Button } kind;
        int code = 0;
        bool flag = false;
        PointerId id = 0;
        float x = 0.f;
        float y = 0.f;
        PointerPhase phase = PointerPhase::Move;
    };

    void Apply(const RawEvent& e);
    void ApplyPointer(const RawEvent& e);
    PointerState& PointerSlot(PointerId id);
    void UpdatePrimary();
    static void Press(Edge& edge, bool down);

    std::vector<RawEvent> queue_;
    std::array<Edge, SDL_NUM_SCANCODES> keys_{};
    std::array<Edge, SDL_CONTROLLER_BUTTON_MAX> buttons_{};
    bool anyKeyDown_ = false;

    std::vector<PointerState> pointers_;
    std::vector<PointerEvent> frameEvents_;
    PointerState primary_;
    bool primaryLocked_ = false;  // primary_ follows a held pointer
    float scroll_ = 0.f;

    Vec2 stick_{};
    bool focused_ = true;
    std::vector<bool> focusChanges_;
};

}  // namespace engine
