/*
 * Sets up a play session and keeps monster views pooled ahead of the refresh groups. Entry creates
 * the managers, subscribes to events and runs the actions in initList; these report to
 * LoadCallBack, and once the list is empty StartPlay creates the battle stage, opens the home
 * panel and preloads group 1. After that the group-index event drives PreLoad, a map change drives
 * ReloadMapAsset, and the leave event switches to the unload state. InjectFields must run before
 * Entry, which needs the context it stores. Subscriptions and lists are given up in Dispose, while
 * Exit does nothing.
 */
#include "app/states/GamePlayState.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/states/GameUnloadState.h"
#include "battle/map/MapView.h"
#include "battle/stage/PlayStage.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/GameConfig.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "progression/RoleChoicesMgr.h"
#include "progression/TalentMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/StageRows.h"
#include "ui/framework/UIManager.h"
#include "ui/home/MainPagePanel.h"
#include "world/AudioMgr.h"
#include "world/GameWorld.h"
#include "world/PoolMgr.h"
#include "world/ViewBase.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game::States {

void GamePlayState::InjectFields(Injection::Injector& injector) {
    GameState::InjectFields(injector);
    auto& ctx = injector.GetContext();
    context = &ctx;
    poolMgr = ctx.TryGet<PoolMgr>();
    tableMgr = ctx.TryGet<TableManager>();
}

void GamePlayState::Entry() {
    if (entered_)
        return;  // one play state per world: the unload state ends it
    GameWorld* world = GameEntry::Instance().GetGameWorld();
    if (!world || !context) {
        engine::Log::Error("GamePlayState: no world to play in");
        return;
    }
    entered_ = true;
    mapMgr = world->Create<SceneMapMgr>();
    mapInfoHandle_ = mapMgr->OnMapInfoRefreshNotify.Subscribe([this] { ReloadMapAsset(); });
    // The home managers in their order: heroes, talents, sign-in, shop, gifts (the others join here
    // as they are built).
    world->Create<RoleChoicesMgr>();
    world->Create<TalentMgr>();

    MapRoot = &engine::SceneObject::Create("MapRoot");
    // The map view itself stays under its pool, which outlives the scene and frees its views.
    initList.push_back([this] {
        if (!poolMgr) {
            LoadCallBack();
            return;
        }
        poolMgr->Spawn<MapView>(GlobalEnum::PoolType::PalyerEntity, "MapView", [this](MapView* view) {
            if (!entered_)
                return;
            if (view) {
                map = view;
                view->Init();
                // Zero scale hides the map until StartPlay sets it back to 1.
                view->GetTransform().localScale = {0.f, 0.f, 0.f};
            } else {
                engine::Log::Error("GamePlayState: no MapView; the battle runs on bare ground");
            }
            // Runs with or without a view: skipping it on failure would leave initList filled and
            // StartPlay never reached.
            LoadCallBack();
        });
    });
    // Read before the actions run: the map view may arrive at once and start the play.
    monsRefreshs = mapMgr->CurMapMonsterRefreshs();
    specialMons =
        tableMgr ? tableMgr->GetTables<SpecialMonsterTable>() : std::vector<const SpecialMonsterTable*>{};
    maxPreloadCount = static_cast<int>(monsRefreshs.size()) / GameConfig::PreloadGroupCount;
    curPreloads.clear();
    waitUnloads.clear();
    groupIndexHandle_ =
        EventManager::GameRefreshMonstersGroupIndexEvent.Subscribe([this](int g) { PreLoad(g); });
    leaveHandle_ = EventManager::GameLeaveEvent.Subscribe([this] { Leave(); });
    // Loops over a copy because an action can finish at once: LoadCallBack then erases from
    // initList, which would invalidate a loop over it and destroy the function still running.
    std::vector<std::function<void()>> actions = initList;
    for (auto& action : actions)
        action();
}

// Drops the front entry whichever action finished; only the number left matters.
void GamePlayState::LoadCallBack() {
    if (!initList.empty())
        initList.erase(initList.begin());
    if (initList.empty())
        StartPlay();
}

void GamePlayState::StartPlay() {
    GameWorld* world = GameEntry::Instance().GetGameWorld();
    if (!world || playStage)
        return;
    playStage = world->Create<PlayStage>();
    // The stage enters the context before GlobalInitFinish goes out, so handlers of that event can
    // already look it up.
    context->Install(playStage);
    Injection::Injector(*context).Inject(playStage);
    EventManager::GlobalInitFinish.BroadCastEvent();
    // The home screen stands over the map; the map is shown at once so that it is there behind it.
    if (map)
        map->GetTransform().localScale = {1.f, 1.f, 1.f};
    if (auto* ui = context->TryGet<UIManager>())
        ui->OpenPanel<MainPagePanel>(std::make_shared<MainPagePanelParam>());
    else
        engine::Log::Error("GamePlayState: no UI manager; no home screen");
    PreLoad(1);
    // Sound follows the profile's switch.
    if (auto* audio = context->TryGet<AudioMgr>()) {
        const UserModel* user = context->TryGet<UserModel>();
        if (!user || user->AudioState())
            audio->ResumeAll();
        else
            audio->PauceAll();
    }
}

// Refills the pools at group 1, at multiples of the step, and at each group in the last block,
// where the quotient equals maxPreloadCount. With a step of 5, say, and 23 rows, maxPreloadCount
// is 4: groups 1, 5, 10, 15 and 20 to 23 preload, while 6 to 9 do nothing. The release comes first
// because it compares with curPreloadGroupId, which holds the previous preload's group until
// PreloadGroupMonsters changes it.
void GamePlayState::PreLoad(int groupId) {
    const int step = GameConfig::PreloadGroupCount;
    if (maxPreloadCount == groupId / step || groupId == 1 || groupId % step == 0) {
        ReleaseLastGroupMonster(false);
        PreloadGroupMonsters(groupId);
    }
}

// Gathers the monsters of up to three rows from index groupId - 1 on. Group 4 reads indices 3, 4
// and 5; the last group reads just its own row, as indices outside the list are skipped. A group
// beyond the list leaves curPreloads empty and curPreloadGroupId unchanged.
void GamePlayState::PreloadGroupMonsters(int groupId) {
    curPreloads.clear();
    if (static_cast<int>(monsRefreshs.size()) < groupId || !tableMgr)
        return;
    curPreloadGroupId = groupId;
    // Sums counts per monster id, so 3 and 4 of one monster in neighbouring rows become one entry
    // of 7. A monster without an art row is left out, having no resource to pool.
    auto add = [&](int monsterId, int count) {
        count = std::max(count, 0);  // a broken row's negative count preloads nothing
        for (PreloadData& d : curPreloads)
            if (d.MonsterId == monsterId) {
                d.MonsterCount += count;
                return;
            }
        if (const auto* art = tableMgr->GetTableById<ArtResourceTableTable>(monsterId))
            curPreloads.push_back(PreloadData{monsterId, count, groupId, art->ResourceId});
    };
    for (int i = groupId - 1; i <= groupId + 1; ++i) {
        if (i < 0 || i >= static_cast<int>(monsRefreshs.size()))
            continue;
        const MonsterRefreshTable* row = monsRefreshs[static_cast<size_t>(i)];
        // Ids and counts pair up by index; the shorter column sets the limit, so neither is read
        // past its end.
        size_t n = std::min(row->MonsterId.size(), row->MonsterNum.size());
        for (size_t j = 0; j < n; ++j)
            add(row->MonsterId[j], row->MonsterNum[j]);
        if (row->SpecialMonster != 0)
            for (const SpecialMonsterTable* s : specialMons)
                if (s->Id == row->SpecialMonster) {
                    if (const auto* art = tableMgr->GetTableById<ArtResourceTableTable>(s->MonsterId))
                        curPreloads.push_back(PreloadData{s->MonsterId, std::max(s->MonsterCount, 0), groupId,
                                                          art->ResourceId});
                    break;
                }
    }
    if (poolMgr)
        for (const PreloadData& d : curPreloads) {
            // The first value is 80 percent of the count, cut to a whole number: 7 gives 5 and 1
            // gives 0.
            PoolInitParam param{static_cast<int>(d.MonsterCount * 0.8f), d.MonsterCount, 200, true, 5.f};
            PoolMgr* pools = poolMgr;
            // The view goes back as soon as it arrives; the spawn is there to set up the pool. The
            // callback captures the pool manager instead of this, so it does not depend on the
            // state still being there.
            poolMgr->Spawn<ViewBase>(
                GlobalEnum::PoolType::MosnterEntity, d.MonsterResId,
                [pools](ViewBase* view) {
                    if (view)
                        pools->DeSpawn(view, true);
                },
                nullptr, false, param, true);
        }
    for (const PreloadData& d : curPreloads) {
        bool merged = false;
        for (PreloadData& w : waitUnloads)
            if (w.MonsterId == d.MonsterId) {
                // A monster needed again takes the newer group, which keeps
                // ReleaseLastGroupMonster from dropping it as an old one.
                w.GroupId = d.GroupId;
                w.MonsterCount += d.MonsterCount;
                merged = true;
                break;
            }
        if (!merged)
            waitUnloads.push_back(d);
    }
}

// Drops the pools that the latest preload did not renew, or all of them with force. After preloads
// for groups 1 and 5, curPreloadGroupId is 5: entries still stamped 1 differ by 4 and go, those
// stamped 5 stay. Walking backwards means an erase does not shift entries yet to be visited.
void GamePlayState::ReleaseLastGroupMonster(bool force) {
    for (size_t i = waitUnloads.size(); i-- > 0;) {
        const PreloadData& d = waitUnloads[i];
        if (!force && curPreloadGroupId - d.GroupId <= 1)
            continue;
        if (poolMgr) {
            if (force)
                poolMgr->CullPool(GlobalEnum::PoolType::MosnterEntity, d.MonsterResId);
            else
                poolMgr->ClearPool(GlobalEnum::PoolType::MosnterEntity, d.MonsterResId);
        }
        waitUnloads.erase(waitUnloads.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GamePlayState::ReloadMapAsset() {
    if (map && mapMgr && mapMgr->CurMapItemInfo() && mapMgr->CurMapItemInfo()->MapTable) {
        try {
            // A background that throws is only logged, so the monster lists below are still
            // renewed for the new map.
            map->ExchangeBg(mapMgr->CurMapItemInfo()->MapTable->MapResId);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("map background: ") + e.what());
        }
    }
    if (mapMgr)
        monsRefreshs = mapMgr->CurMapMonsterRefreshs();
    maxPreloadCount = static_cast<int>(monsRefreshs.size()) / GameConfig::PreloadGroupCount;
    // The waiting entries came from the previous rows, so they all go before group 1 of the new
    // list is preloaded.
    ReleaseLastGroupMonster(true);
    PreloadGroupMonsters(1);
}

void GamePlayState::Leave() {
    if (!entered_ || !context)
        return;
    auto* states = context->TryGet<GameStateManager>();
    if (!states) {
        engine::Log::Error("GamePlayState: no state machine to leave the battle with");
        return;
    }
    engine::Log::Info("battle: leaving for the unload state");
    states->SwitchToState<GameUnloadState>();
}

void GamePlayState::Exit() {}

void GamePlayState::Dispose() {
    groupIndexHandle_.Release();
    mapInfoHandle_.Release();
    leaveHandle_.Release();
    initList.clear();
    curPreloads.clear();
    waitUnloads.clear();
    monsRefreshs.clear();
    specialMons.clear();
    map = nullptr;
    playStage = nullptr;
    mapMgr = nullptr;
    entered_ = false;
}

}  // namespace Game::States
