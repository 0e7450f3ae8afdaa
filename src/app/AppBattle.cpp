/*
 * Starts a chosen battle from code instead of from the home page. StartBattle checks the tables,
 * the stage, the hero and the skills before it touches the play stage, and answers with the reason
 * when one of them fails. BattleLauncher drives it from the frame loop: it presses start until the
 * game state changes, waits for the event that says initialisation is over, then calls StartBattle
 * once and keeps either the success or the error.
 */
#include "app/AppBattle.h"

#include "app/behaviours/StartPanelBehaviour.h"
#include "battle/stage/PlayStage.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/GameEntry.h"
#include "core/State.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/SkillRows.h"
#include "tables/rows/StageRows.h"
#include "ui/framework/UIManager.h"
#include "ui/home/MainPagePanel.h"
#include "world/GameWorld.h"
#include "world/ModelMgr.h"

namespace Game::App {
namespace {

constexpr int kPressAfterFrames = 30;

}  // namespace

std::string StartBattle(GameWorld& world, int stage, int hero,
                        const std::vector<std::pair<int, int>>& skills) {
    auto& ctx = world.Context();
    auto* tables = ctx.TryGet<TableManager>();
    auto* mapMgr = ctx.TryGet<SceneMapMgr>();
    auto* playStage = ctx.TryGet<PlayStage>();
    if (!tables || !mapMgr || !playStage)
        return "the play state is not up";
    if (std::string missing = PlayStage::MissingBattleTables(*tables); !missing.empty())
        return "tables not loaded: " + missing;
    if (!tables->GetTableById<MapTable>(stage))
        return "no stage " + std::to_string(stage);
    // Zero is resolved to a real id here, so that the check below and the messages name the hero
    // that plays.
    if (hero == 0) {
        auto roles = tables->GetTables<RoleTableTable>();
        if (roles.empty())
            return "no hero to play";
        hero = roles.front()->Id;
    }
    if (!tables->GetTableById<RoleTableTable>(hero))
        return "no hero " + std::to_string(hero);
    // The selection is read back, because a stage may have a row in the table and still not be on
    // the list.
    mapMgr->SelectMapItem(stage);
    if (!mapMgr->CurMapItemInfo() || mapMgr->CurMapItemInfo()->Id != stage)
        return "stage " + std::to_string(stage) + " is not on the stage list";
    std::vector<PlayerModel::StartSkill> start;
    for (auto [id, level] : skills) {
        // Active skills are searched first, so an id found in both tables counts as active. The
        // class name serves only the registry check; the stage gets id and level.
        std::string className;
        if (const auto* active = tables->GetTableById<ActiveSkillTableTable>(id))
            className = active->SkillName;
        else if (const auto* passive = tables->GetTableById<PassiveSkillTableTable>(id))
            className = passive->SkillName;
        else
            return "no skill " + std::to_string(id);
        // Caught here, not as a hero without the weapon in the middle of the battle.
        if (!ModelRegistry::Find(className))
            return "skill " + std::to_string(id) + " has no class '" + className + "'";
        start.push_back({id, level});
    }
    // No battle runs under the home screen; one still loading closes itself when it sees the battle.
    if (auto* ui = ctx.TryGet<UIManager>())
        if (auto* home = ui->GetPanel<MainPagePanel>(); home && ui->IsOpen(home) && !home->Closing()) {
            // The manager's close is used only while the page is the top panel; beneath another
            // panel the page is told to close itself.
            if (ui->GetTopPanel() == home)
                ui->ClosePanel<MainPagePanel>();
            else
                home->Close({});
        }
    // Handed over before Start, which is where the hero is created.
    playStage->SetStartSkills(std::move(start));
    playStage->Start(hero);
    if (!playStage->CurPlayerModel())
        return "the hero " + std::to_string(hero) + " was not created";
    engine::Log::Info("battle: stage " + std::to_string(stage) + " with hero " + std::to_string(hero));
    return {};
}

BattleLauncher::BattleLauncher(int stage, int hero, std::vector<std::pair<int, int>> skills)
    : stage_(stage), hero_(hero), skills_(std::move(skills)) {
    // Both callbacks capture this, so the launcher must stay where it is in memory while it is
    // subscribed.
    initFinish_ = EventManager::GlobalInitFinish.Subscribe([this] { ready_ = true; });
    stateChanged_ = EventManager::GameStateChangedEvent.Subscribe([this](Core::State*) { left_ = true; });
}

void BattleLauncher::OnFrame(engine::Engine& engine) {
    ++frame_;
    if (started_ || !error_.empty())
        return;
    // Start is pressed like a player would: once the start screen is up, again if nothing happened.
    if (!left_ && frame_ >= kPressAfterFrames && frame_ % kPressAfterFrames == 0) {
        // Tried on frames 30, 60, 90 and so on until a state change sets left_; the first panel
        // found takes the click and ends the frame.
        for (engine::Scene* s : engine.Scenes().AllScenes())
            for (engine::SceneObject* root : s->Roots())
                if (auto* panel = root->GetComponentInChildren<StartPanelBehaviour>()) {
                    panel->OnStartBtnClick();
                    return;
                }
        return;
    }
    // Leaving the start screen is not enough: the world is used only after the initialisation
    // event.
    if (!ready_)
        return;
    engine::SceneObject* entry = engine::SceneObject::Find("GameEntry");
    GameEntry* ge = entry ? entry->GetComponent<GameEntry>() : nullptr;
    GameWorld* world = ge ? ge->GetGameWorld() : nullptr;
    // One attempt only: either result, started_ or a text in error_, makes the check at the top
    // return on later frames.
    error_ = world ? StartBattle(*world, stage_, hero_, skills_) : "no world";
    if (error_.empty())
        started_ = true;
    else
        engine::Log::Error("battle: " + error_);
}

}  // namespace Game::App
