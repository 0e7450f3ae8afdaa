#pragma once

#include "core/states/GameState.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace Game {
namespace Core {
class Timer;
}
class UIManager;
class LoaderAssetMgr;
class GameStateManager;
class AudioMgr;
class PoolMgr;
struct TemplateAsset;
}  // namespace Game

namespace Game::States {

// Shows the loading scene, brings up the UI root, pre-loads the music and loads the main scene.
class GameLoadState : public GameState {
  public:
    void InjectFields(Injection::Injector& injector) override;
    void Entry() override;
    void Exit() override {}
    void Dispose() override;

  private:
    void SceneManagerOnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnUIMgrViewLoaded(const TemplateAsset& asset);
    void LoadMain();

    UIManager* m_UIMgr = nullptr;
    LoaderAssetMgr* m_LoaderAssetMgr = nullptr;
    GameStateManager* m_GameStateManager = nullptr;
    AudioMgr* audioMgr = nullptr;
    PoolMgr* poolMgr = nullptr;
    Core::Timer* timer = nullptr;
};

}  // namespace Game::States
