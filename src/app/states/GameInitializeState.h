#pragma once

#include "core/states/GameState.h"

namespace Injection {
class Context;
}

namespace Game {
class GameStateManager;
class LoaderAssetMgr;
class TableManager;
class PoolMgr;
class SaveMgr;
class UserModel;
}  // namespace Game

namespace Game::States {

// Loads the tables, creates the pools and the profile, then moves on to loading.
class GameInitializeState : public GameState {
  public:
    void InjectFields(Injection::Injector& injector) override;
    void Entry() override;
    void Exit() override {}
    void Dispose() override;

  private:
    GameStateManager* m_GameStateManager = nullptr;
    Injection::Context* m_Context = nullptr;
    LoaderAssetMgr* m_LoaderAssetMgr = nullptr;
    TableManager* m_TableManager = nullptr;
    PoolMgr* m_PoolMgr = nullptr;
    SaveMgr* m_SaveMgr = nullptr;
    UserModel* m_UserModel = nullptr;
};

}  // namespace Game::States
