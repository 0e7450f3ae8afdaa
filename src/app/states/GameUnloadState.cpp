#include "app/states/GameUnloadState.h"

#include "core/GameConfig.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"

namespace Game::States {
namespace {

// This state is freed with its world before the restart scene arrives, so the watch lives here.
engine::Connection& RestartWatch() {
    static engine::Connection connection;
    return connection;
}

}  // namespace

void GameUnloadState::InjectFields(Injection::Injector& injector) {
    GameState::InjectFields(injector);
    m_GameStateManager = injector.Get<GameStateManager>();
}

void GameUnloadState::Entry() {
    GameEntry::Instance().Dispose();
    auto& scenes = engine::Engine::Get().Scenes();
    scenes.LoadSceneAsync(static_cast<int>(GameConfig::SceneName::ReStart), engine::LoadSceneMode::Single);
    RestartWatch() = scenes.sceneLoaded.Connect([](engine::Scene&, engine::LoadSceneMode) {
        // Assets go with their last reference; nothing more to release here.
        RestartWatch().Reset();
    });
    scenes.UnloadSceneAsync(static_cast<int>(GameConfig::SceneName::Main));
}

void GameUnloadState::Exit() {
    RestartWatch().Reset();
}

void GameUnloadState::Dispose() {
    m_GameStateManager = nullptr;
}

}  // namespace Game::States
