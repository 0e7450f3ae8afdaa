/*
 * Runs a game world without a display around the battle HUD and records what it broadcasts. The
 * constructor prepares a content folder, starts the engine on it, registers the components, then
 * puts stage, entities, models and hero into the context and subscribes the recorders. Tests act
 * through events and button presses and let time pass with Frames or Seconds; View() gives null
 * until OpenHud has found the panel. The events are static and outlive a fixture, so the
 * destructor releases the subscriptions before it takes the world down.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameServices.h"
#include "battle/player/PlayerModel.h"
#include "battle/player/PlayerModelInitProp.h"
#include "battle/stage/PlayStage.h"
#include "core/GlobalEnum.h"
#include "core/adapt/AdaptComponents.h"
#include "core/events/EventManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "skills/display/SkillDisplayComponents.h"
#include "skills/display/SkillItem.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "ui/battle/BattleUIComponents.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/battle/LevelUpPanel.h"
#include "ui/battle/OfferOverride.h"
#include "ui/battle/TreasureBoxPanel.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIMgrView.h"
#include "ui/widgets/WidgetComponents.h"
#include "world/EntityMgr.h"
#include "world/GameWorld.h"
#include "world/ModelMgr.h"
#include "world/PoolMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace hud_test {

namespace fs = std::filesystem;

// A world over a scratch copy of the shipped tables, sounds and the HUD's template, with three hero
// levels (1, 10, 10), (2, 20, 30), (3, 30, 60), a stage that has not started, and a hero of role 2001.
// The HUD is opened by name, the way the stage asks for it; the pre-battle offer only when asked for. The
// level-up and treasure screens take their offers from `offers` (installed in the context) and the treasure
// box's count from `luckCount`.
class HudFixture : public ::testing::Test {
  protected:
    static engine::testing::HeadlessOptions Options(const fs::path& dir) {
        engine::testing::HeadlessOptions o;
        o.contentDir = dir;
        return o;
    }
    // Static because it runs in the constructor's initialiser list, before the members exist. A
    // copy that fails throws, so the test does not start on half a folder.
    static fs::path MakeContent(bool preBattleOffer) {
        // The process id keeps test processes running side by side apart, and the counter does so
        // for fixtures within one process: process 4711 makes folders ending in 4711-0, then
        // 4711-1.
        static int counter = 0;
        const fs::path src = EMBERWAKE_SOURCE_CONTENT_DIR;
        const fs::path dir = fs::temp_directory_path() / ("emberwake-hud-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(counter++));
        fs::create_directories(dir / "prefabs");
        for (const char* folder : {"Jsons", "audio", "ui"})
            fs::copy(src / folder, dir / folder, fs::copy_options::recursive);
        for (const char* prefab : {"UIMgrView.json", "GamePlayingPanel.json", "LevelUpPanel.json",
                                   "TreasureBoxPanel.json", "GamePausePanel.json", "GameOverPanel.json"})
            fs::copy_file(src / "prefabs" / prefab, dir / "prefabs" / prefab);
        // Without its template the pre-battle offer does not open, and the battle runs on at once.
        if (preBattleOffer)
            fs::copy_file(src / "prefabs" / "PreGamePanel.json", dir / "prefabs" / "PreGamePanel.json");
        // Replaces the scratch copy, not the source table. The sums are running totals, 10, 10 +
        // 20 = 30 and 30 + 30 = 60, and must stay so when a row changes: a total of 45 is then 15
        // into level 3. The stream is a temporary, so the file is flushed and closed when the
        // statement ends.
        std::ofstream(dir / "Jsons" / "RoleLevelTableTable.json", std::ios::trunc)
            << R"({"RoleLevelTableArray": [
            {"Id": 1, "Level": 1, "LevelExperience": 10, "SumLevelExperience": 10},
            {"Id": 2, "Level": 2, "LevelExperience": 20, "SumLevelExperience": 30},
            {"Id": 3, "Level": 3, "LevelExperience": 30, "SumLevelExperience": 60}]})";
        return dir;
    }

    explicit HudFixture(bool preBattleOffer = false)
        : content_(MakeContent(preBattleOffer)), h(Options(content_)) {
        engine::ComponentRegistry& r = h.GetEngine().Registry();
        // Templates name their components, so the types are registered before the first
        // Instantiate below.
        Game::RegisterFrameworkComponents(r);
        Game::RegisterWidgetComponents(r);
        Game::RegisterBattleUIComponents(r);
        Game::RegisterSkillDisplayComponents(r);
        r.Register<Game::AdaptUICanvas>("AdaptUICanvas");
        world = std::make_unique<Game::GameWorld>();
        Game::App::StartGameWorld(*world);
        Injection::Context& ctx = world->Context();
        // The tables have to be loaded before the role row is looked up further down.
        ctx.Get<Game::TableManager>()->Init();
        pools = ctx.Get<Game::PoolMgr>();
        pools->CreatePool(Game::GlobalEnum::PoolType::UIEntity, Game::PoolInitParam{1, 2, 2, true, 15.f});
        ui = ctx.Get<Game::UIManager>();
        // A missing template or view leaves the manager without a view and the constructor goes
        // on.
        if (engine::SceneObject* root = engine::Instantiate("UIMgrView"))
            if (auto* view = root->GetComponent<Game::UIMgrView>())
                ui->Mediate(view);

        Injection::Injector& injector = *world->GetInjector();
        stage = world->Create<Game::PlayStage>();
        // Stage, entities, models and hero go in one after another, each installed and then
        // injected, so a later one can find the earlier ones in the context.
        ctx.Install(stage);
        injector.Inject(stage);
        entities = world->Create<Game::EntityMgr>();
        ctx.Install(entities);
        injector.Inject(entities);
        // The hero's skills are models: a granted passive is made here.
        models = world->Create<Game::ModelMgr>();
        ctx.Install(models);
        injector.Inject(models);
        const auto* role = ctx.Get<Game::TableManager>()->GetTableById<Game::RoleTableTable>(2001);
        // Kept as a member because the hero gets a raw pointer to it. It is declared before hero_
        // and so destroyed after it.
        prop_ = std::make_unique<Game::PlayerModelInitProp>(role);
        hero_ = std::make_unique<Game::PlayerModel>(10001, prop_.get());
        hero = hero_.get();
        ctx.Install(hero);
        injector.Inject(hero);
        // Init comes after injection, when the context already holds the models that a granted
        // passive needs.
        hero->Init();

        // Reads the lists at the moment of the roll, so a test may change them between two
        // screens. Any source other than a level-up gets boxOffers.
        offerOverride_.roll = [this](Game::OfferOverride::OpenFrom from) {
            ++rolls;
            return from == Game::OfferOverride::OpenFrom::LevelUp ? offers : boxOffers;
        };
        offerOverride_.luckCount = [this] { return luckCount; };
        // The context gets the address of a member, which stays valid until the destructor body
        // has reset the world.
        ctx.Install(&offerOverride_);

        // Subscribed last, so events sent during the setup above are not recorded. The values are
        // kept in order, repeats included: two pauses in a row give {true, true}.
        pauses_ = Game::EventManager::GamePauseStateEvent.Subscribe([this](bool p) { pauses.push_back(p); });
        levelUps_ = Game::EventManager::LevelUpSelectedEvent.Subscribe([this] { ++levelUps; });
        skillUps_ =
            Game::EventManager::SkillLevelUpEvent.Subscribe([this](int id) { skillUps.push_back(id); });
        tips_ = Game::EventManager::TipEvent.Subscribe([this](const std::string& t) { tips.push_back(t); });
        panelOpens_ =
            Game::EventManager::PanelWillChangeEvent.Subscribe([this](Game::UIBasePanel* p, bool opened) {
                // The event also reports closing and other panels; the cast gives null for those
                // of another type.
                if (opened && dynamic_cast<Game::LevelUpPanel*>(p))
                    ++levelUpOpens;
            });
    }
    // The order matters: recorders go first so nothing sent during shutdown reaches them, then the
    // world is disposed and the engine runs one frame without a world update. The hero belongs to
    // the fixture, so it is disposed here while the world object still exists.
    ~HudFixture() override {
        pauses_.Release();
        levelUps_.Release();
        skillUps_.Release();
        tips_.Release();
        panelOpens_.Release();
        world->Dispose();
        h.RunFrames(1);
        hero_->Dispose();
        world.reset();
        std::error_code ec;
        // With an error code a failed removal does not throw, which in a destructor would end the
        // process.
        fs::remove_all(content_, ec);
    }

    // Engine and world take turns frame by frame; running n engine frames first would give the
    // world its updates too late.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.RunFrames(1);
            world->Update();
        }
    }
    // Counts 60 frames to the second, so 0.2 is 12 frames. The added half rounds to the nearest
    // frame, where a product just under a whole number would otherwise lose one.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Opens the HUD as the stage does and waits for it.
    Game::GamePlayingPanel* OpenHud() {
        Game::EventManager::OpenPanelEvent.BroadCastEvent("GamePlayingPanel");
        Seconds(0.2);
        // hud is set even when the panel turns out not to be open, in which case the caller still
        // gets null.
        hud = ui->GetPanel<Game::GamePlayingPanel>();
        return hud && ui->IsOpen(hud) ? hud : nullptr;
    }
    Game::GamePlayingPanelView* View() const { return hud ? hud->View() : nullptr; }
    // The level-up screen when it is shown and takes a choice.
    Game::LevelUpPanel* LevelUp() const {
        auto* p = ui->GetPanel<Game::LevelUpPanel>();
        return p && ui->IsOpen(p) && p->Choosing() ? p : nullptr;
    }
    Game::TreasureBoxPanel* Box() const {
        auto* p = ui->GetPanel<Game::TreasureBoxPanel>();
        return p && ui->IsOpen(p) ? p : nullptr;
    }
    // True also while the screen takes no choice, when LevelUp() gives null; a test that wants the
    // screen gone has to ask this one.
    bool LevelUpOnScreen() const {
        auto* p = ui->GetPanel<Game::LevelUpPanel>();
        return p && ui->IsOpen(p);
    }
    // Clicks the shown offer item of that skill, as a finger would; false when none shows it.
    bool ClickOffer(int skillId) {
        Game::LevelUpPanel* p = ui->GetPanel<Game::LevelUpPanel>();
        Game::LevelUpPanelView* v = p ? p->View() : nullptr;
        if (!v)
            return false;
        // A hidden item may still carry a skill id, so it must be active as well as match.
        for (Game::SkillItem* item : v->SkillItems())
            if (item->GetObject().ActiveInHierarchy() && item->SkillId() == skillId && item->ClickBtn()) {
                item->ClickBtn()->Press();
                return true;
            }
        return false;
    }
    static Game::SkillItemInfo Offer(int id) {
        return Game::SkillItemInfo(id, "icon_skill_" + std::to_string(id), "", "");
    }
    // What value means depends on the type: an amount of experience, coins or health, for
    // instance.
    static void Drop(Game::GlobalEnum::DropType type, int value) {
        Game::EventManager::MonsterDropEvent.BroadCastEvent(type, value, "", 0);
    }

    // content_ must stay declared before h: members are initialised in this order, and the
    // engine's options need the finished folder.
    fs::path content_;
    engine::testing::Headless h;
    std::unique_ptr<Game::GameWorld> world;
    // The raw pointers from here to hud are borrowed; hero points into hero_, the others come from
    // the world or its UI manager.
    Game::PoolMgr* pools = nullptr;
    Game::UIManager* ui = nullptr;
    Game::PlayStage* stage = nullptr;
    Game::EntityMgr* entities = nullptr;
    Game::ModelMgr* models = nullptr;
    Game::PlayerModel* hero = nullptr;
    Game::GamePlayingPanel* hud = nullptr;
    std::vector<bool> pauses;
    int levelUps = 0;
    std::vector<int> skillUps;
    std::vector<std::string> tips;
    int levelUpOpens = 0;
    std::vector<Game::SkillItemInfo> offers{Offer(30002), Offer(40001), Offer(40003)};
    // Empty by default, so a treasure box has nothing to offer until a test fills it.
    std::vector<Game::SkillItemInfo> boxOffers;
    int luckCount = 0;
    int rolls = 0;

  private:
    std::unique_ptr<Game::PlayerModelInitProp> prop_;
    std::unique_ptr<Game::PlayerModel> hero_;
    Game::OfferOverride offerOverride_;
    Game::EventHandle pauses_;
    Game::EventHandle levelUps_;
    Game::EventHandle skillUps_;
    Game::EventHandle tips_;
    Game::EventHandle panelOpens_;
};

}  // namespace hud_test
