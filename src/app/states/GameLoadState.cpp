/*
 * Carries the game from the start screen into the main scene through a chain of callbacks: the
 * loading scene, the interface root template, a short timer task, then the main scene and
 * GamePlayState. The world may end between any two steps. Dispose nulls the injected pointers, and
 * the callbacks test one of them before going on, so these null checks are what stops a chain that
 * is no longer wanted.
 */
#include "app/states/GameLoadState.h"

#include "app/states/GamePlayState.h"
#include "core/GameConfig.h"
#include "core/GameStateManager.h"
#include "core/SceneMgr.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIMgrView.h"
#include "world/AudioMgr.h"
#include "world/LoaderAssetMgr.h"
#include "world/PoolMgr.h"
#include "world/ResourcesLoader.h"

namespace Game::States {

void GameLoadState::InjectFields(Injection::Injector& injector) {
    GameState::InjectFields(injector);
    m_UIMgr = injector.Get<UIManager>();
    m_LoaderAssetMgr = injector.Get<LoaderAssetMgr>();
    m_GameStateManager = injector.Get<GameStateManager>();
    audioMgr = injector.Get<AudioMgr>();
    poolMgr = injector.Get<PoolMgr>();
    timer = injector.Get<Core::Timer>();
}

void GameLoadState::Entry() {
    SceneMgr::Instance().LoadScene(
        static_cast<int>(GameConfig::SceneName::Loading),
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneManagerOnSceneLoaded(scene, mode); });
}

void GameLoadState::SceneManagerOnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    if (!m_LoaderAssetMgr)
        return;  // the world ended meanwhile
    // Requested once the loading scene is up, so the loading screen is there while the interface
    // root is fetched.
    m_LoaderAssetMgr->GetLoader(LoaderAssetMgr::LoadType::Resource)
        ->LoadTemplateAsync("UIMgrView", [this](const TemplateAsset& asset) { OnUIMgrViewLoaded(asset); });
}

void GameLoadState::OnUIMgrViewLoaded(const TemplateAsset& asset) {
    if (!m_UIMgr)
        return;
    // A missing document leaves root null, which then falls into the same error branch as a root
    // without the component.
    engine::SceneObject* root =
        asset.document ? engine::Instantiate(*asset.document, asset.address) : nullptr;
    UIMgrView* view = root ? root->GetComponent<UIMgrView>() : nullptr;
    if (view) {
        root->SetName("UIMgrView");
        m_UIMgr->Mediate(view);
        // The root is created while the loading scene is current and has to outlive the change to
        // the main scene.
        engine::SceneObject::DontDestroyOnLoad(*root);
    } else {
        // Without its root the panels cannot open, but the game still loads on.
        engine::Log::Error("UIMgrView template has no UIMgrView component");
        // A root without its view is of no use to the manager, so it is removed instead of staying
        // in the scene.
        if (root)
            engine::SceneObject::Destroy(*root);
    }
    audioMgr->PreLoad(GameConfig::BattleBGM);
    audioMgr->PreLoad(GameConfig::PreBattleBGM);
    // LoadMain runs later from the timer, not within this call, which is why it tests the state
    // again.
    timer->AddTask(0.3f, false, Core::Delegate::From<&GameLoadState::LoadMain>(this), false, false);
}

void GameLoadState::LoadMain() {
    if (!m_GameStateManager)
        return;
    SceneMgr::Instance().LoadSceneAsync(
        static_cast<int>(GameConfig::SceneName::Main),
        [](int value) {
            // LoadingBehaviour listens to this event and moves its bar and texts by the value,
            // ignoring the scene number.
            EventManager::SceneLoadingEvent.BroadCastEvent(static_cast<int>(GameConfig::SceneName::Main),
                                                           value);
        },
        [this] {
            // The load can finish after Dispose; without this test the switch would go through a
            // null manager.
            if (m_GameStateManager)
                m_GameStateManager->SwitchToState<GamePlayState>();
        },
        true);
}

// Nulling the pointers also tells callbacks still under way to stop.
void GameLoadState::Dispose() {
    m_UIMgr = nullptr;
    m_LoaderAssetMgr = nullptr;
    m_GameStateManager = nullptr;
    audioMgr = nullptr;
    poolMgr = nullptr;
    timer = nullptr;
}

}  // namespace Game::States
