/*
 * Keeps its object alive across scene changes and turns the engine's focus callbacks into resume
 * and exit broadcasts.
 */
#include "app/behaviours/GameGlobal.h"

#include "core/events/EventManager.h"

namespace Game {

void GameGlobal::Awake() {
    engine::SceneObject::DontDestroyOnLoad(GetObject());
}

void GameGlobal::OnApplicationFocus(bool focused) {
    if (focused)
        EventManager::GameResumeEvent.BroadCastEvent();
    else
        EventManager::GameExitEvent.BroadCastEvent();
}

}  // namespace Game
