/*
 * Lists the stages a player can see, keeps the chosen one with its monster groups, steps through
 * those groups and works out the rewards at the end. Injection supplies the services, then Awake
 * loads the group rows, builds the list and selects the player's stage. Selecting a stage filters
 * its groups and starts at the first; advancing past the last one sets curMapEnd. The current
 * stage is held as a pointer into the stage list, so the list must not be rebuilt or resized while
 * that pointer is in use.
 */
#include "battle/stage/SceneMapMgr.h"

#include <algorithm>

#include "core/Delegate.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/Tracking.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/ShopRows.h"
#include "tables/rows/StageRows.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

void SceneMapMgr::InjectFields(Injection::Injector& injector) {
    auto& ctx = injector.GetContext();
    tableMgr = ctx.TryGet<TableManager>();
    userModel = ctx.TryGet<UserModel>();
    timer = ctx.TryGet<Core::Timer>();
}

void SceneMapMgr::Awake() {
    curMapMonsterRefreshs.clear();
    allMonsterRefresh =
        tableMgr ? tableMgr->GetTables<MonsterRefreshTable>() : std::vector<const MonsterRefreshTable*>{};
    mapGroupFactor = MapGroupFactor{};
    BuildMapItemInfos();
    // The list must be built first: building it can set the tutorial override that UserMapId
    // returns.
    SelectMapItem(UserMapId());
    if (timer)
        timer->AddTask(0.5, false, Core::Delegate::From<&SceneMapMgr::RaiseRefreshNotify>(this));
    // Both handlers capture this, so Dispose has to release their handles.
    coinChanged_ = EventManager::PlayerCoinChangedEvent.Subscribe([this](int coins) { playerCoins = coins; });
    killChanged_ = EventManager::PlayerKillMonsterCountChangedEvent.Subscribe(
        [this](int kills) { killMonsters = kills; });
    // A snapshot of the progress at this point; GetCurMapReward compares against it to tell a
    // first clear from a repeat.
    curMapMax = UserMapId();
}

// A positive override wins over the saved progress. With neither an override nor a user model the
// result is 0, which locks every stage with a positive id.
int SceneMapMgr::UserMapId() const {
    if (mapIdOverride_ > 0)
        return mapIdOverride_;
    return userModel ? userModel->MapId() : 0;
}

void SceneMapMgr::BuildMapItemInfos() {
    mapItemInfos.clear();
    if (!tableMgr)
        return;
    // In the tutorial only its stage is listed; past it, every stage after the tutorial's. (Profiles count
    // the tutorial as finished while it is not built: see ProfileLoader.)
    const bool finishGuide = !userModel || userModel->FinishGuide();
    std::vector<const MapTable*> rows = tableMgr->GetTables<MapTable>();
    for (size_t i = 0; i < rows.size(); ++i) {
        const MapTable* row = rows[i];
        // Relies on the tutorial being the first row of the table.
        if (finishGuide && i == 0)
            continue;
        MapItemInfo info;
        info.Id = row->Id;
        info.MapTable = row;
        // Id 203 becomes "2-3" and id 110 becomes "1-10".
        info.SceneNum = std::to_string(row->Id / 100) + "-" + std::to_string(row->Id % 100);
        if (const auto* art = tableMgr->GetTableById<ArtResourceTableTable>(row->ResId)) {
            info.ResId = art->ResourceId;
            info.IconId = art->IconId;
        }
        mapItemInfos.push_back(std::move(info));
        if (!finishGuide) {
            mapIdOverride_ = GameConfig::GameGuideMapId;
            break;
        }
    }
    // Locks are computed after the loop because IsLock reads UserMapId, which the tutorial branch
    // above may just have overridden.
    for (MapItemInfo& info : mapItemInfos)
        info.Lock = IsLock(info.Id);
}

void SceneMapMgr::RaiseRefreshNotify() {
    if (!disposed_)
        OnMapInfoRefreshNotify.Invoke();
}

// Choosing the current stage again does nothing: its group progress is not reset and no
// notification is raised.
void SceneMapMgr::SelectMapItem(int id) {
    if (curMapItemInfo && curMapItemInfo->Id == id)
        return;
    for (MapItemInfo& info : mapItemInfos) {
        if (info.Lock)
            break;
        info.Select = info.Id == id;
    }
    ChangeMap(id);
    RaiseRefreshNotify();
}

void SceneMapMgr::ChangeMap(int mapId) {
    curMapMonsterRefreshs.clear();
    curMapItemInfo = GetMapItemInfo(mapId);
    if (!curMapItemInfo)
        return;
    // The groups of the stage actually chosen: an unknown id falls back to the first stage, and
    // its groups must come with it.
    const int id = curMapItemInfo->Id;
    for (const MonsterRefreshTable* row : allMonsterRefresh) {
        // The quotient of the row id is the stage it belongs to; with a key of 1000, row 103002
        // would belong to stage 103. Stopping at the first larger quotient requires rows sorted by
        // ascending id.
        int q = row->Id / GameConfig::SceneLevelKey;
        if (q > id)
            break;
        if (q == id)
            curMapMonsterRefreshs.push_back(row);
    }
    // The check also prevents a division by zero. A stage time of 300 shared by 20 groups gives 15
    // per group.
    if (!curMapMonsterRefreshs.empty() && curMapItemInfo->MapTable)
        monsterGroupAverageTime = static_cast<float>(curMapItemInfo->MapTable->Time) /
                                  static_cast<float>(curMapMonsterRefreshs.size());
    // Must be cleared before the index is set, since a stage without groups sets it again at once.
    curMapEnd = false;
    SetCurMonsterGroupIndex(0);
}

// An index out of range only marks the end: the index and the factors stay those of the last valid
// group. With three groups, advancing from index 2 leaves it at 2, so CurMapMonsterRefreshTable
// still returns the third row.
void SceneMapMgr::SetCurMonsterGroupIndex(int value) {
    if (value >= 0 && value < static_cast<int>(curMapMonsterRefreshs.size())) {
        curMonsterGroupIndex = value;
        const MonsterRefreshTable* row = curMapMonsterRefreshs[static_cast<size_t>(value)];
        mapGroupFactor.DamageFator = row->DamagePercent;
        mapGroupFactor.HpFator = row->HPPercent;
        mapGroupFactor.SpeedFator = row->SpeedPercent;
    } else {
        curMapEnd = true;
    }
}

void SceneMapMgr::ChangeMonsterGroupIndex() {
    SetCurMonsterGroupIndex(curMonsterGroupIndex + 1);
}

const MonsterRefreshTable* SceneMapMgr::CurMapMonsterRefreshTable() const {
    if (curMonsterGroupIndex < 0 || curMonsterGroupIndex >= static_cast<int>(curMapMonsterRefreshs.size()))
        return nullptr;
    return curMapMonsterRefreshs[static_cast<size_t>(curMonsterGroupIndex)];
}

// Returns the first stage for an unknown id, and null only when the list is empty.
const MapItemInfo* SceneMapMgr::GetMapItemInfo(int id) const {
    for (const MapItemInfo& info : mapItemInfos)
        if (info.Id == id)
            return &info;
    return mapItemInfos.empty() ? nullptr : &mapItemInfos.front();
}

// Null for the last stage as well as for an unknown id. Writing the bound as i + 1 keeps an empty
// list from wrapping the unsigned size.
const MapItemInfo* SceneMapMgr::GetNextMapItemInfo(int curMapId) const {
    for (size_t i = 0; i + 1 < mapItemInfos.size(); ++i)
        if (mapItemInfos[i].Id == curMapId)
            return &mapItemInfos[i + 1];
    return nullptr;
}

bool SceneMapMgr::IsLock(int mapId) const {
    return UserMapId() < mapId;
}

// Unlocks the stage listed after the given one. Repeated calls stop at the Lock check, so saving
// and tracking happen once per unlock.
void SceneMapMgr::UnlockMapItem(int curMapId) {
    MapItemInfo* info = nullptr;
    for (size_t i = 0; i + 1 < mapItemInfos.size(); ++i)
        if (mapItemInfos[i].Id == curMapId)
            info = &mapItemInfos[i + 1];
    if (!info || !info->Lock)
        return;
    info->Lock = false;
    // Saved progress is only ever raised here, never lowered.
    if (userModel && info->Id > userModel->MapId()) {
        userModel->ChangeMaxMapId(info->Id);
        userModel->Save();
    }
    engine::Log::Info("stage " + std::to_string(info->Id) + " unlocked");
    Tracking::SendSceneInfo(info->Id);
}

std::vector<RewardInfo> SceneMapMgr::GetCurMapReward(bool success) const {
    std::vector<RewardInfo> list;
    if (!curMapItemInfo || !curMapItemInfo->MapTable || !tableMgr)
        return list;
    const MapTable& map = *curMapItemInfo->MapTable;
    const std::vector<int>* ids = &map.FailureRewardId;
    const std::vector<int>* nums = &map.FailureRewadNum;
    if (success) {
        // Uses the snapshot from Awake, so unlocking the next stage first does not change the
        // outcome: with a snapshot of 103, winning 103 pays the first-clear reward and winning 102
        // the common one.
        bool cleared = map.Id < curMapMax;
        ids = cleared ? &map.CommonRewardId : &map.FirstRewardId;
        nums = cleared ? &map.CommonRewadNum : &map.FirstRewadNum;
    }
    // A reward without an amount in the parallel list is left out rather than read past the end.
    size_t n = std::min(ids->size(), nums->size());
    if (ids->size() != nums->size())
        engine::Log::Error("stage " + std::to_string(map.Id) + ": reward ids and amounts differ in length");
    for (size_t i = 0; i < n; ++i) {
        int id = (*ids)[i];
        const auto* row = tableMgr->GetTableById<RewardItemTable>(id);
        if (!row)
            continue;
        int num = (*nums)[i];
        auto type = static_cast<GlobalEnum::RewardType>(row->Type);
        // Battle results are added to the table amount: 10 in the table and 37 kills give 47.
        if (type == GlobalEnum::RewardType::KillMonster)
            num += killMonsters;
        else if (type == GlobalEnum::RewardType::Coin)
            num += playerCoins;
        const auto* art = tableMgr->GetTableById<ArtResourceTableTable>(id);
        if (!art)
            continue;
        list.push_back(RewardInfo{id, art->IconId, num, type, row->Description});
    }
    return list;
}

void SceneMapMgr::Dispose() {
    disposed_ = true;
    // The delegate must be built from the same method and object as in Awake for the timer to find
    // the task.
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&SceneMapMgr::RaiseRefreshNotify>(this));
    coinChanged_.Release();
    killChanged_.Release();
    OnMapInfoRefreshNotify.Clear();
    // Cleared along with the list it points into, so it cannot dangle.
    curMapItemInfo = nullptr;
    mapItemInfos.clear();
    curMapMonsterRefreshs.clear();
    allMonsterRefresh.clear();
}

}  // namespace Game
