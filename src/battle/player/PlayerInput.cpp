/*
 * Listens to the joystick on this component's own object and passes its signals on as global game
 * events; the connections last from OnEnable to OnDisable.
 */
#include "battle/player/PlayerInput.h"

#include "core/events/EventManager.h"
#include "engine/input/Joystick.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void PlayerInput::OnEnable() {
    joystick_ = GetObject().GetComponent<engine::Joystick>();
    // Without a joystick nothing is connected and joystick_ stays null, so the component stays
    // silent until it is enabled again.
    if (!joystick_) {
        engine::Log::Error("PlayerInput " + GetObject().Name() + ": no Joystick on its object");
        return;
    }
    moved_ = joystick_->moved.Connect(
        [](engine::Vec2 v) { EventManager::GameInputCoordinateEvent.BroadCastEvent(v.x, v.y); });
    angle_ = joystick_->angleChanged.Connect(
        [](float angle) { EventManager::GameInputJoystickAngleEvent.BroadCastEvent(angle); });
    released_ = joystick_->released.Connect([] {
        EventManager::GameInputEndEvent.BroadCastEvent();
        EventManager::GameInputCoordinateEvent.BroadCastEvent(0.f, 0.f);
    });
}

void PlayerInput::OnDisable() {
    moved_.Reset();
    angle_.Reset();
    released_.Reset();
    joystick_ = nullptr;
}

}  // namespace Game
