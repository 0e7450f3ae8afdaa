/*
 * Goes from the scene object "GameEntry" to its component and world, then switches that world's
 * state machine to GameInitializeState.
 */
#include "app/behaviours/RestartBehaviour.h"

#include "app/states/GameInitializeState.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "world/GameWorld.h"

namespace Game {

void RestartBehaviour::Start() {
    engine::SceneObject* obj = engine::SceneObject::Find("GameEntry");
    GameEntry* entry = obj ? obj->GetComponent<GameEntry>() : nullptr;
    GameWorld* world = entry ? entry->GetGameWorld() : nullptr;
    // One check covers all three lookups, since each passes a null on to the next.
    if (!world) {
        engine::Log::Error("restart: no GameEntry with a world in this scene");
        return;
    }
    world->Context().Get<GameStateManager>()->SwitchToState<States::GameInitializeState>();
}

}  // namespace Game
