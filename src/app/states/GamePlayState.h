#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/events/IRelease.h"
#include "core/states/GameState.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace Injection {
class Context;
}

namespace Game {
class SceneMapMgr;
class PlayStage;
class PoolMgr;
class TableManager;
class MapView;
struct MonsterRefreshTable;
struct SpecialMonsterTable;
}  // namespace Game

namespace Game::States {

// A monster view kind kept warm in the pool for the coming refresh groups.
struct PreloadData {
    int MonsterId = 0;
    int MonsterCount = 0;
    int GroupId = 0;
    std::string MonsterResId;
};

// Home screens and battles run in this state: it builds the stage manager, the map and the battle
// stage, and keeps the monster view pool warm for the next refresh groups.
class GamePlayState : public GameState {
  public:
    void InjectFields(Injection::Injector& injector) override;
    void Entry() override;
    void Exit() override;
    void Dispose() override;

    void PreLoad(int groupId);
    void PreloadGroupMonsters(int groupId);
    void ReleaseLastGroupMonster(bool force);
    void ReloadMapAsset();

    SceneMapMgr* MapMgr() const { return mapMgr; }
    PlayStage* GetPlayStage() const { return playStage; }
    MapView* Map() const { return map; }
    const std::vector<PreloadData>& CurPreloads() const { return curPreloads; }
    const std::vector<PreloadData>& WaitUnloads() const { return waitUnloads; }

  private:
    void LoadCallBack();
    void StartPlay();
    // The battle screens ask to leave: the world is unloaded and the game restarts at home.
    void Leave();

    Injection::Context* context = nullptr;
    PoolMgr* poolMgr = nullptr;
    TableManager* tableMgr = nullptr;
    engine::Ref<engine::SceneObject> MapRoot;
    MapView* map = nullptr;
    PlayStage* playStage = nullptr;
    SceneMapMgr* mapMgr = nullptr;
    std::vector<std::function<void()>> initList;
    std::vector<const MonsterRefreshTable*> monsRefreshs;
    std::vector<const SpecialMonsterTable*> specialMons;
    int maxPreloadCount = 0;
    int curPreloadGroupId = 0;
    std::vector<PreloadData> curPreloads;
    std::vector<PreloadData> waitUnloads;
    EventHandle groupIndexHandle_;
    EventHandle mapInfoHandle_;
    EventHandle leaveHandle_;
    bool entered_ = false;
};

}  // namespace Game::States
