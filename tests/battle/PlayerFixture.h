/*
 * Builds the worlds that the player tests run in, on top of a headless engine. The first fixture
 * wires tables, loader and timer through an injection context and makes bare hero models; the
 * second adds pools, managers, a camera and a stage stub, and spawns a hero with entity and view.
 * Services are installed and applied before anything is injected, and injected before it is
 * initialised. Teardown goes the other way: entities, models and pools first, then the base's
 * timer, tables and loader.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/player/PlayerComponents.h"
#include "battle/player/PlayerEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/player/PlayerModelInitProp.h"
#include "battle/player/PlayerView.h"
#include "battle/views/ViewComponents.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"
#include "world/EntityMgr.h"
#include "world/LoaderAssetMgr.h"
#include "world/ModelMgr.h"
#include "world/PoolMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace playertest {

// The shipped tables, a timer, and a hero model made the way the stage makes it: injected, then Init.
class PlayerWorld : public ::testing::Test {
  protected:
    PlayerWorld() {
        ctx.InstallAll(tables.get(), loader.get(), timer.get(), &injector);
        // The context is installed in itself, so it can be injected like the other services.
        ctx.Install(&ctx);
        ctx.ApplyInstall();
        tables->InjectFields(injector);
        tables->Init();
    }
    // Models go first, while the timer still exists, because disposing a model takes its recovery
    // task off the timer. A test may have disposed its model already, so a second Dispose has to
    // be harmless.
    ~PlayerWorld() override {
        for (auto& m : models)
            m->Dispose();
        timer->Dispose();
        tables->Dispose();
        loader->Dispose();
    }

    const Game::RoleTableTable* Role(int id) const { return tables->GetTableById<Game::RoleTableTable>(id); }

    // The row may be null. Ids count up from 10000 with the number of models made so far, so the
    // first is 10000 and the second 10001. The returned reference stays valid when more models are
    // made, since the vector holds pointers and not the models themselves.
    Game::PlayerModel& MakeFromRow(const Game::RoleTableTable* row) {
        props.push_back(std::make_unique<Game::PlayerModelInitProp>(row));
        models.push_back(
            std::make_unique<Game::PlayerModel>(10000 + static_cast<int>(models.size()), props.back().get()));
        Game::PlayerModel& m = *models.back();
        m.InjectFields(injector);
        m.Init();
        return m;
    }
    Game::PlayerModel& Make(int roleId = 2002) { return MakeFromRow(Role(roleId)); }

    // Moves the clock and ticks the timer in steps, as the world's frames would.
    void Pass(double seconds, double step = 0.5) {
        // The margin guards against rounding. Ten additions of 0.1 give slightly less than 1.0, so
        // Pass(1.0, 0.1) would otherwise take an eleventh step. Steps are whole: Pass(1, 0.4)
        // takes three and advances 1.2 s. No engine frame is run here.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            h.AdvanceClock(step);
            timer->Update();
        }
    }

    // Declared first, so the engine is built before the members below and destroyed after them.
    engine::testing::Headless h;
    std::unique_ptr<Game::TableManager> tables = std::make_unique<Game::TableManager>();
    std::unique_ptr<Game::LoaderAssetMgr> loader = std::make_unique<Game::LoaderAssetMgr>();
    std::unique_ptr<Game::Core::Timer> timer = std::make_unique<Game::Core::Timer>();
    Injection::Context ctx;
    // Refers to the context, which must therefore stay declared above it.
    Injection::Injector injector{ctx};
    // Declared before the models so that the models, which were built from these, are destroyed
    // first.
    std::vector<std::unique_ptr<Game::PlayerModelInitProp>> props;
    std::vector<std::unique_ptr<Game::PlayerModel>> models;
};

// A stage that is never paused or disposed. The hero's guid stays 0 until a spawn has succeeded.
struct Stage : Game::IBattleStage {
    int hero = 0;
    bool StageDisposed() const override { return false; }
    bool StagePaused() const override { return false; }
    int PlayerGuid() const override { return hero; }
};

// The above plus pools, models and entities, a main camera under a "CameraRoot", and the hero spawned
// the way the stage spawns it: a model from the role row, an entity on the role's prefab.
class HeroWorld : public PlayerWorld {
  protected:
    HeroWorld() {
        Game::RegisterViewComponents(h.GetEngine().Registry());
        Game::RegisterPlayerComponents(h.GetEngine().Registry());
        // A second round of installing: the base constructor has already applied its own services,
        // and these three managers join them before their fields are injected.
        ctx.InstallAll(pools.get(), models_.get(), entities.get());
        ctx.ApplyInstall();
        pools->InjectFields(injector);
        models_->InjectFields(injector);
        entities->InjectFields(injector);
        entities->SetStage(&stage);
        pools->CreatePool(Game::GlobalEnum::PoolType::PalyerEntity, Game::PoolInitParam{0, 0, 0, false});
        pools->CreatePool(Game::GlobalEnum::PoolType::ParticalEntity, Game::PoolInitParam{0, 0, 0, false});

        // The camera objects have to exist before a hero is spawned, since the hero's view takes
        // the camera under its own transform and gives it back to this root when it leaves.
        cameraRoot = &engine::SceneObject::Create("CameraRoot");
        cameraRoot->tag = Game::PlayerView::kCameraRootTag;
        auto& cam = engine::SceneObject::Create("Main Camera", cameraRoot);
        cam.tag = engine::Camera::kMainTag;
        // The offset in z is kept when the camera moves under the hero, so its world z stays at
        // -10.
        cam.GetTransform().localPosition = {0.f, 0.f, -10.f};
        camera = &cam.AddComponent<engine::Camera>();
    }
    // Runs before the base destructor, so the timer, tables and loader are still usable here and
    // during the final frame.
    ~HeroWorld() override {
        entities->Dispose();
        models_->Dispose();
        pools->Dispose();
        h.RunFrames(1);
    }

    // Null when the hero did not arrive.
    Game::PlayerEntity* SpawnHero(int roleId = 2002) {
        Game::PlayerModelInitProp prop(Role(roleId));
        // The manager makes this model, and the fixture only keeps a plain pointer to it. A second
        // spawn overwrites the pointer.
        heroModel = models_->CreateModel<Game::PlayerModel>(&prop);
        heroModel->InjectFields(injector);
        heroModel->Init();
        Game::PlayerEntity* made = nullptr;
        entities->CreateEntity<Game::PlayerEntity, Game::PlayerView>(
            heroModel->Guid(), Game::GlobalEnum::PoolType::PalyerEntity, heroModel->ArtResTable->ResourceId,
            [&made](Game::PlayerEntity* e) { made = e; });
        for (int i = 0; i < 5 && !made; ++i)
            h.RunFrames(1);
        if (made) {
            // Set only after arrival, so the stage never names a hero that failed to spawn.
            stage.hero = made->Guid();
            made->GetPlayerView()->SetPosition({0.f, 0.f, 0.f});
        }
        timer->Update();  // the frames above are not timer time
        return made;
    }

    std::unique_ptr<Game::PoolMgr> pools = std::make_unique<Game::PoolMgr>();
    // The manager of the spawned models, not to be confused with the base's "models", which holds
    // those made by hand through Make.
    std::unique_ptr<Game::ModelMgr> models_ = std::make_unique<Game::ModelMgr>();
    std::unique_ptr<Game::EntityMgr> entities = std::make_unique<Game::EntityMgr>();
    Stage stage;
    engine::SceneObject* cameraRoot = nullptr;
    engine::Camera* camera = nullptr;
    Game::PlayerModel* heroModel = nullptr;
};

}  // namespace playertest
