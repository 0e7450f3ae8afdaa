/*
 * Gives battle tests a small working world: a headless engine over a temporary content folder, the
 * managers that make models, pools and entities, and a stage whose state a test sets by hand. The
 * constructor registers the view type, writes its templates and wires the managers, after which
 * Spawn takes a model through the entity manager to a placed view. Views record their calls in a
 * shared journal, which a test can compare with the order it expects.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../engine/TestFiles.h"
#include "core/Timer.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/testing/Headless.h"
#include "tables/BaseTable.h"
#include "world/EntityMgr.h"
#include "world/GameEntity.h"
#include "world/GameModel.h"
#include "world/GameView.h"
#include "world/LoaderAssetMgr.h"
#include "world/ModelMgr.h"
#include "world/PoolMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace battle_test {

// What the views and entities of a test did, in order.
inline std::vector<std::string>& Journal() {
    // One list serves every source file that includes this header and lives as long as the
    // process, so the fixture clears it before each test.
    static std::vector<std::string> j;
    return j;
}

class JournalView : public Game::GameView {
  public:
    void Init() override {
        GameView::Init();
        Journal().push_back("Init");
    }
    // Recorded before the base call, so entries made from inside that call come after this one.
    // Init does the reverse.
    void OnEnableView() override {
        Journal().push_back("OnEnableView");
        GameView::OnEnableView();
    }
    // These two only record the call and do not pass it on to the base class.
    void RegisterEvents() override { Journal().push_back("RegisterEvents"); }
    void UnRegisterEvets() override { Journal().push_back("UnRegisterEvets"); }
    void Dispose() override {
        // Read before the base call, which may change it. A view that is not initialised adds no
        // entry, so disposing twice need not show up twice.
        bool wasInited = Inited();
        GameView::Dispose();
        if (wasInited)
            Journal().push_back("Dispose");
    }
};

class TestModel : public Game::GameModel {
  public:
    using GameModel::GameModel;
    void Refresh() override {}
};

class MobEntity : public Game::GameEntity {
  public:
    using GameEntity::GameEntity;
};

class HeroEntity : public Game::GameEntity {
  public:
    using GameEntity::GameEntity;
};

// Tests write the fields directly, and the entity manager sees them through the interface given to
// SetStage. The hero id stays 0 until SpawnHero sets it.
struct Stage : Game::IBattleStage {
    bool disposed = false;
    bool paused = false;
    int hero = 0;
    bool StageDisposed() const override { return disposed; }
    bool StagePaused() const override { return paused; }
    int PlayerGuid() const override { return hero; }
};

// A temporary content directory with view templates, a headless engine over it, and the pool, model
// and entity managers wired through one context as a world wires them.
class BattleFixture : public ::testing::Test {
  protected:
    static engine::testing::HeadlessOptions Options(const std::filesystem::path& dir, int w, int h) {
        engine::testing::HeadlessOptions o;
        o.contentDir = dir;
        o.width = w;
        o.height = h;
        return o;
    }
    static std::filesystem::path MakeContent() {
        auto dir = enginetest::MakeTempDir("world");
        std::filesystem::create_directories(dir / "prefabs");
        return dir;
    }

    explicit BattleFixture(int w = 1920, int h = 1080)
        : content_(MakeContent()), headless_(Options(content_, w, h)) {
        Journal().clear();
        // The name has to match the component type that WriteView puts into the templates.
        headless_.GetEngine().Registry().Register<JournalView>("JournalView");
        WriteView("MonsterView");
        WriteView("HeroView");
        timer_ = std::make_unique<Game::Core::Timer>();
        loader_ = std::make_unique<Game::LoaderAssetMgr>();
        pools_ = std::make_unique<Game::PoolMgr>();
        models_ = std::make_unique<Game::ModelMgr>();
        entities_ = std::make_unique<Game::EntityMgr>();
        injector_ = std::make_unique<Injection::Injector>(ctx_);
        ctx_.InstallAll(timer_.get(), loader_.get(), pools_.get(), models_.get(), entities_.get(),
                        injector_.get());
        // The context installs itself too, so that it can be injected like the managers.
        ctx_.Install(&ctx_);
        // Everything must be installed by now, as this applies the whole set.
        ctx_.ApplyInstall();
        entities_->SetStage(&stage_);
    }
    ~BattleFixture() override {
        // The entity manager may already have been released by a test; the other managers have to
        // be there still. Entities go first, then the models and pools they were made from, and
        // the loader last.
        if (entities_)
            entities_->Dispose();
        models_->Dispose();
        pools_->Dispose();
        loader_->Dispose();
        headless_.RunFrames(1);
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }

    void WriteFile(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((content_ / rel).parent_path());
        std::ofstream(content_ / rel) << text;
    }
    // WriteView("HeroView") writes prefabs/HeroView.json, with that name for both the template and
    // its root and a single JournalView on the root.
    void WriteView(const std::string& name) {
        WriteFile("prefabs/" + name + ".json", R"({"name": ")" + name + R"(", "root": {"name": ")" + name +
                                                   R"(", "components": [{"type": "JournalView"}]}})");
    }
    void AddCamera(float x = 0.f, float y = 0.f) {
        auto& cam = engine::SceneObject::Create("Main Camera");
        cam.tag = engine::Camera::kMainTag;
        cam.GetTransform().localPosition = {x, y, -10.f};
        cam.AddComponent<engine::Camera>();
    }
    // The fourth field is fixed at true; a caller chooses only the counts and the delay.
    Game::PoolInitParam Limits(int preload, int cullAbove, int limit, float delay = 15.f) {
        return Game::PoolInitParam{preload, cullAbove, limit, true, delay};
    }

    // A model-backed entity on a monster view at a place; null if the view did not come.
    template <class TEntity = MobEntity>
    TEntity* Spawn(engine::Vec3 at, const std::string& view = "MonsterView",
                   Game::GlobalEnum::PoolType type = Game::GlobalEnum::PoolType::MosnterEntity) {
        // Static, so the row's address stays valid after this call for models that were built from
        // it.
        static Game::BaseTable row;
        Game::ModelInitPropBase prop(&row);
        auto* model = models_->CreateModel<TestModel>(&prop);
        TEntity* made = nullptr;
        // The callback may run during this call or on a later frame, so the entity is picked up
        // through a captured local.
        entities_->CreateEntity<TEntity, JournalView>(model->Guid(), type, view,
                                                      [&](TEntity* e) { made = e; });
        // Runs no frame if the entity is already there, and gives up after three.
        for (int i = 0; i < 3 && !made; ++i)
            headless_.RunFrames(1);
        if (made)
            made->View()->SetPosition(at);
        return made;
    }
    HeroEntity* SpawnHero(engine::Vec3 at = {}) {
        auto* hero = Spawn<HeroEntity>(at, "HeroView", Game::GlobalEnum::PoolType::PalyerEntity);
        // The stage learns the hero's id only if the spawn worked; otherwise PlayerGuid keeps its
        // former answer.
        if (hero)
            stage_.hero = hero->Guid();
        return hero;
    }

    // The order of declaration matters: the folder is made before the engine that reads it, and
    // the context before the injector built on it. Destruction runs the other way, after the
    // destructor's body has disposed the managers.
    std::filesystem::path content_;
    engine::testing::Headless headless_;
    Injection::Context ctx_;
    std::unique_ptr<Game::Core::Timer> timer_;
    std::unique_ptr<Game::LoaderAssetMgr> loader_;
    std::unique_ptr<Game::PoolMgr> pools_;
    std::unique_ptr<Game::ModelMgr> models_;
    std::unique_ptr<Game::EntityMgr> entities_;
    std::unique_ptr<Injection::Injector> injector_;
    Stage stage_;
};

}  // namespace battle_test
