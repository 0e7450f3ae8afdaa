#pragma once

#include <string>

#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/State.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/UIManager.h"
#include "world/GameWorld.h"

// The running game as a window test reaches it, through its entry object.
namespace game_window {

inline Game::GameWorld* World() {
    engine::SceneObject* o = engine::SceneObject::Find("GameEntry");
    auto* entry = o ? o->GetComponent<Game::GameEntry>() : nullptr;
    return entry ? entry->GetGameWorld() : nullptr;
}

inline Game::UIManager* Ui() {
    Game::GameWorld* w = World();
    return w ? w->Context().TryGet<Game::UIManager>() : nullptr;
}

// The application state now, "" before the world exists.
inline std::string StateName() {
    Game::GameWorld* w = World();
    Game::Core::State* s = w ? w->Context().Get<Game::GameStateManager>()->Current() : nullptr;
    return s ? s->Name() : "";
}

// The play state has been reached: the main scene is up.
inline bool InMainScene() {
    return StateName() == "GamePlayState";
}

}  // namespace game_window
