#pragma once

#include <vector>

#include "battle/stage/StageTypes.h"
#include "core/Lifecycle.h"
#include "core/Multicast.h"
#include "core/events/IRelease.h"
#include "world/injection/Injectable.h"
#include "world/injection/WorldFlags.h"

namespace Game {

namespace Core {
class Timer;
}
class TableManager;
class UserModel;
struct MonsterRefreshTable;

// The stage list, the stage picked for the next battle with its refresh groups and their factors,
// unlocking, and the rewards paid when a battle ends.
class SceneMapMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;

    void InjectFields(Injection::Injector& injector) override;
    void Awake() override;
    void Dispose() override;

    const std::vector<MapItemInfo>& MapItemInfos() const { return mapItemInfos; }
    const MapItemInfo* CurMapItemInfo() const { return curMapItemInfo; }
    float MonsterGroupAverageTime() const { return monsterGroupAverageTime; }
    int CurMonsterGroupIndex() const { return curMonsterGroupIndex; }
    void SetCurMonsterGroupIndex(int value);
    bool CurMapEnd() const { return curMapEnd; }
    const MapGroupFactor& GetMapGroupFactor() const { return mapGroupFactor; }
    const std::vector<const MonsterRefreshTable*>& CurMapMonsterRefreshs() const {
        return curMapMonsterRefreshs;
    }
    // The row at the current group index; none when the stage has no rows.
    const MonsterRefreshTable* CurMapMonsterRefreshTable() const;
    int CurMapMax() const { return curMapMax; }

    void SelectMapItem(int id);
    void ChangeMap(int mapId);
    // The info with this id, or the first one when none matches; none for an empty list.
    const MapItemInfo* GetMapItemInfo(int id) const;
    void ChangeMonsterGroupIndex();
    const MapItemInfo* GetNextMapItemInfo(int curMapId) const;
    bool IsLock(int mapId) const;
    void UnlockMapItem(int curMapId);
    std::vector<RewardInfo> GetCurMapReward(bool success) const;

    // Raised whenever the selected stage changes.
    Core::MulticastDelegate OnMapInfoRefreshNotify;

  private:
    void BuildMapItemInfos();
    void RaiseRefreshNotify();
    int UserMapId() const;

    TableManager* tableMgr = nullptr;
    UserModel* userModel = nullptr;
    Core::Timer* timer = nullptr;

    std::vector<MapItemInfo> mapItemInfos;
    const MapItemInfo* curMapItemInfo = nullptr;
    std::vector<const MonsterRefreshTable*> allMonsterRefresh;
    std::vector<const MonsterRefreshTable*> curMapMonsterRefreshs;
    float monsterGroupAverageTime = 0.f;
    int curMonsterGroupIndex = 0;
    bool curMapEnd = false;
    MapGroupFactor mapGroupFactor;
    int curMapMax = 0;
    // The tutorial's stage while a profile is in the middle of it.
    int mapIdOverride_ = 0;
    int playerCoins = 0;
    int killMonsters = 0;
    EventHandle coinChanged_;
    EventHandle killChanged_;
    bool disposed_ = false;
};

}  // namespace Game
