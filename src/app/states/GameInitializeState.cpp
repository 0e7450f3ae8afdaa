/*
 * Prepares a world for play in one pass through Entry: tables, pools, the user model with its
 * profile, then the switch to GameLoadState. The managers come from injection beforehand, and the
 * user model is created here and installed in the context for others to find.
 */
#include "app/states/GameInitializeState.h"

#include <string>

#include "app/states/GameLoadState.h"
#include "core/GameConfig.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/GlobalEnum.h"
#include "progression/ProfileLoader.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/GameInitTable.h"
#include "world/GameWorld.h"
#include "world/LoaderAssetMgr.h"
#include "world/PoolMgr.h"
#include "world/SaveMgr.h"

namespace Game::States {
namespace {

using PoolType = GlobalEnum::PoolType;

// One row per pool, passed to PoolInitParam in this field order; the monster row, for example,
// gives 10, 15 and 500.
struct PoolSetup {
    PoolType type;
    int preload;
    int cullAbove;
    int limit;
};

// Order and sizes of the battle pools.
constexpr PoolSetup kPools[] = {
    {PoolType::PalyerEntity, 1, 2, 2},     {PoolType::MosnterEntity, 10, 15, 500},
    {PoolType::DropEntity, 20, 100, 1000}, {PoolType::NumberEntity, 100, 300, 1000},
    {PoolType::SkillEntity, 1, 2, 2},      {PoolType::ParticalEntity, 6, 6, 10},
    {PoolType::UIEntity, 1, 2, 2},         {PoolType::DecorationEntity, 2, 5, 5},
};

}  // namespace

void GameInitializeState::InjectFields(Injection::Injector& injector) {
    GameState::InjectFields(injector);
    m_GameStateManager = injector.Get<GameStateManager>();
    m_Context = injector.Get<Injection::Context>();
    m_LoaderAssetMgr = injector.Get<LoaderAssetMgr>();
    m_TableManager = injector.Get<TableManager>();
    m_PoolMgr = injector.Get<PoolMgr>();
    m_SaveMgr = injector.Get<SaveMgr>();
}

void GameInitializeState::Entry() {
    // Must come first: the start row and the profile load below both use the table manager.
    m_TableManager->Init();
    for (const PoolSetup& p : kPools)
        m_PoolMgr->CreatePool(p.type, PoolInitParam{p.preload, p.cullAbove, p.limit, true, 15.f});

    GameWorld* world = GameEntry::Instance().GetGameWorld();
    m_UserModel = world->Create<UserModel>();
    // This row serves twice, for loading the profile and for initialising the model from it.
    const GameInitTable* initTable = m_TableManager->GetTableById<GameInitTable>(GameConfig::GameInitId);
    UserInfo userInfo = ProfileLoader::Load(*m_SaveMgr, m_TableManager, initTable);

    // The model joins the context, receives its own dependencies and only then gets its data, so
    // Init can rely on the injected members.
    m_Context->Install(m_UserModel);
    Injection::Injector(*m_Context).Inject(m_UserModel);
    m_UserModel->Init(userInfo, initTable);

    // Kept last, so the loading state starts with the profile and pools in place.
    m_GameStateManager->SwitchToState<GameLoadState>();
}

// Clears the pointers without deleting anything; the objects belong elsewhere.
void GameInitializeState::Dispose() {
    m_GameStateManager = nullptr;
    m_Context = nullptr;
    m_LoaderAssetMgr = nullptr;
    m_TableManager = nullptr;
    m_PoolMgr = nullptr;
    m_SaveMgr = nullptr;
    m_UserModel = nullptr;
}

}  // namespace Game::States
