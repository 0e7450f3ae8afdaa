/*
 * Turns queued raw events into the input state of one frame. The Push methods only queue;
 * BeginFrame applies the queue in arrival order and then settles the primary pointer, and EndFrame
 * clears what belongs to that frame alone. Reads of edges, deltas and pointer events therefore
 * belong between those two calls. Focus changes are the exception: they pile up until
 * TakeFocusChanges collects them.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::PushKey(SDL_Scancode sc, bool down) {
    // Apply indexes keys_ with this code unchecked, so out-of-range codes must stop here.
    if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES)
        return;
    queue_.push_back({RawEvent::Kind::Key, static_cast<int>(sc), down});
}

void Input::PushPointer(PointerId id, float x, float y, PointerPhase phase) {
    RawEvent e{RawEvent::Kind::Pointer};
    e.id = id;
    e.x = x;
    e.y = y;
    e.phase = phase;
    queue_.push_back(e);
}

void Input::PushScroll(float dy) {
    RawEvent e{RawEvent::Kind::Scroll};
    e.y = dy;
    queue_.push_back(e);
}

void Input::PushFocus(bool focused) {
    queue_.push_back({RawEvent::Kind::Focus, 0, focused});
}

void Input::PushStick(float x, float y) {
    RawEvent e{RawEvent::Kind::Stick};
    // Each axis is clamped alone, so a corner such as (1, 1) is still about 1.41 long; Stick()
    // caps the length.
    e.x = std::clamp(x, -1.f, 1.f);
    e.y = std::clamp(y, -1.f, 1.f);
    queue_.push_back(e);
}

void Input::PushButton(SDL_GameControllerButton button, bool down) {
    if (button <= SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX)
        return;
    queue_.push_back({RawEvent::Kind::Button, static_cast<int>(button), down});
}

void Input::BeginFrame() {
    for (auto& p : pointers_)
        p.delta = {};
    // Events pushed by handlers during this frame wait for the next one.
    auto events = std::move(queue_);
    // A moved-from vector has unspecified contents, so it is cleared before handlers push to it
    // again.
    queue_.clear();
    for (const auto& e : events)
        Apply(e);
    // Runs after all events, since primary_ is a copy and would miss later changes to its pointer.
    UpdatePrimary();
}

void Input::Apply(const RawEvent& e) {
    switch (e.kind) {
        case RawEvent::Kind::Key:
            Press(keys_[e.code], e.flag);
            if (e.flag)
                anyKeyDown_ = true;
            break;
        case RawEvent::Kind::Button:
            Press(buttons_[e.code], e.flag);
            break;
        case RawEvent::Kind::Pointer:
            ApplyPointer(e);
            break;
        case RawEvent::Kind::Scroll:
            scroll_ += e.y;
            break;
        case RawEvent::Kind::Focus:
            // Repeated reports of the same focus are dropped, so recorded changes alternate.
            if (e.flag != focused_) {
                focused_ = e.flag;
                focusChanges_.push_back(e.flag);
            }
            break;
        case RawEvent::Kind::Stick:
            stick_ = {e.x, e.y};
            break;
    }
}

// Edges come from changes of held, so a repeated down gives no second edge. A press and release
// within one frame leaves both down and up set with held false.
void Input::Press(Edge& edge, bool down) {
    if (down && !edge.held) {
        edge.held = true;
        edge.down = true;
    } else if (!down && edge.held) {
        edge.held = false;
        edge.up = true;
    }
}

// Finds or adds the pointer. The reference holds only until pointers_ next grows or is erased
// from.
PointerState& Input::PointerSlot(PointerId id) {
    for (auto& p : pointers_)
        if (p.id == id)
            return p;
    PointerState fresh;
    fresh.id = id;
    pointers_.push_back(fresh);
    return pointers_.back();
}

void Input::ApplyPointer(const RawEvent& e) {
    // Asked before PointerSlot, which would add the pointer. A new touch at (300, 200) then has
    // zero delta instead of a jump from the origin.
    bool known = GetPointer(e.id) != nullptr;
    PointerState& p = PointerSlot(e.id);
    Vec2 pos{e.x, e.y};
    if (known)
        p.delta += pos - p.position;
    p.position = pos;
    switch (e.phase) {
        case PointerPhase::Down:
            if (p.held)
                break;  // a repeated down changes nothing but the position
            p.held = true;
            p.down = true;
            p.pressPosition = pos;
            // The first press locks the primary pointer; later fingers cannot take it until that
            // one is released.
            if (!primaryLocked_) {
                primaryLocked_ = true;
                primary_.id = e.id;
            }
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!p.held)
                break;
            p.held = false;
            p.up = true;
            // The id stays, so Primary() can still show the release this frame. Another pointer
            // takes over when it next goes down or moves.
            if (primaryLocked_ && primary_.id == e.id)
                primaryLocked_ = false;
            break;
        case PointerPhase::Move:
            // A hovering mouse is the primary pointer while nothing is pressed.
            if (!primaryLocked_)
                primary_.id = e.id;
            break;
    }
    // The breaks above leave only the switch, so repeated downs and stray ups are still listed
    // here.
    frameEvents_.push_back({e.id, pos, e.phase});
}

void Input::UpdatePrimary() {
    if (const PointerState* p = GetPointer(primary_.id))
        primary_ = *p;
    else {
        // A forgotten pointer leaves its id and last position behind, with held and the edges
        // cleared.
        PointerId id = primary_.id;
        Vec2 pos = primary_.position;
        primary_ = {};
        primary_.id = id;
        primary_.position = pos;
    }
}

void Input::EndFrame() {
    for (auto& k : keys_)
        k.down = k.up = false;
    for (auto& b : buttons_)
        b.down = b.up = false;
    anyKeyDown_ = false;
    // Released fingers are forgotten; the mouse stays known for its hover position.
    std::erase_if(pointers_, [](const PointerState& p) { return !p.held && p.id != kMousePointer; });
    for (auto& p : pointers_) {
        p.down = p.up = false;
        p.delta = {};
    }
    // primary_ is a separate copy, so clearing pointers_ does not reach it.
    primary_.down = primary_.up = false;
    primary_.delta = {};
    frameEvents_.clear();
    scroll_ = 0.f;
}

std::vector<bool> Input::TakeFocusChanges() {
    auto out = std::move(focusChanges_);
    focusChanges_.clear();
    return out;
}

bool Input::GetKey(SDL_Scancode sc) const {
    return sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES && keys_[sc].held;
}

bool Input::GetKeyDown(SDL_Scancode sc) const {
    return sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES && keys_[sc].down;
}

bool Input::GetKeyUp(SDL_Scancode sc) const {
    return sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES && keys_[sc].up;
}

// Points into pointers_, so the result must not be kept across BeginFrame or EndFrame.
const PointerState* Input::GetPointer(PointerId id) const {
    for (const auto& p : pointers_)
        if (p.id == id)
            return &p;
    return nullptr;
}

int Input::HeldPointerCount() const {
    return static_cast<int>(
        std::count_if(pointers_.begin(), pointers_.end(), [](auto& p) { return p.held; }));
}

Vec2 Input::Stick() const {
    float len = stick_.Length();
    // The upper limit keeps 1 - dz above zero for the division below.
    float dz = std::clamp(stickDeadZone, 0.f, 0.99f);
    if (len <= dz)
        return {};
    // Rescaling makes the output start from zero at the edge of the dead zone: with 0.2, a length
    // of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5.
    float scaled = std::min(1.f, (len - dz) / (1.f - dz));
    return stick_ * (scaled / len);
}

bool Input::GetButton(SDL_GameControllerButton b) const {
    return b > SDL_CONTROLLER_BUTTON_INVALID && b < SDL_CONTROLLER_BUTTON_MAX && buttons_[b].held;
}

bool Input::GetButtonDown(SDL_GameControllerButton b) const {
    return b > SDL_CONTROLLER_BUTTON_INVALID && b < SDL_CONTROLLER_BUTTON_MAX && buttons_[b].down;
}

bool Input::GetButtonUp(SDL_GameControllerButton b) const {
    return b > SDL_CONTROLLER_BUTTON_INVALID && b < SDL_CONTROLLER_BUTTON_MAX && buttons_[b].up;
}

}  // namespace engine
