/*
 * Starts the full game world on the headless engine and checks what StartGameWorld leaves in it.
 * One test compares the creation order of the managers and looks them up in the context; the other
 * injects probe objects and reads the fields they inherit. Each test gets a fresh world, which is
 * disposed before the engine goes.
 */
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "app/GameServices.h"
#include "core/GameStateManager.h"
#include "core/Timer.h"
#include "engine/testing/Headless.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "ui/framework/UIManager.h"
#include "ui/tutorial/GuideMgr.h"
#include "world/AudioMgr.h"
#include "world/GameEntity.h"
#include "world/GameModel.h"
#include "world/GameWorld.h"
#include "world/LoaderAssetMgr.h"
#include "world/PoolMgr.h"
#include "world/SaveMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

// Lower-layer classes that hold upper-layer managers they only declare.
struct ProbeModel : Game::GameModel {
    // The cast gives the null a type, so the constructor taking a table pointer is chosen.
    ProbeModel() : GameModel(10001, static_cast<const Game::BaseTable*>(nullptr)) {}
    void Refresh() override {}
    Game::TableManager* Tables() const { return tableMgr; }
    Game::UserModel* User() const { return userModel; }
};

struct ProbeEntity : Game::NoModelEntity {
    ProbeEntity() : NoModelEntity(10002) {}
    Game::TableManager* Tables() const { return tableMgr; }
};

class GameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override { Game::App::StartGameWorld(world); }
    void TearDown() override {
        world.Dispose();
        h.RunFrames(1);
    }
    // Declared before the world, so it is built first and destroyed last; the world lives wholly
    // within the engine's lifetime.
    engine::testing::Headless h;
    Game::GameWorld world;
};

TEST_F(GameServicesTest, TheGamesManagersComeInTheirPlacesAmongTheWorldsOwn) {
    // Disposal runs this backwards: the guide first, the timer last.
    const std::vector<std::type_index> expected = {
        typeid(Game::Core::Timer),      typeid(Game::PoolMgr),      typeid(Game::UIManager),
        typeid(Game::LoaderAssetMgr),   typeid(Game::TableManager), typeid(Game::AudioMgr),
        typeid(Game::GameStateManager), typeid(Game::SaveMgr),      typeid(Game::LanguageMgr),
        typeid(Game::GuideMgr)};
    // The whole sequence is compared, so a manager that is added, missing or moved fails here.
    EXPECT_EQ(world.ClassOrder(), expected);
    Injection::Context& ctx = world.Context();
    EXPECT_NE(ctx.TryGet<Game::UIManager>(), nullptr);
    EXPECT_NE(ctx.TryGet<Game::TableManager>(), nullptr);
    EXPECT_NE(ctx.TryGet<Game::LanguageMgr>(), nullptr);
    EXPECT_NE(ctx.TryGet<Game::GuideMgr>(), nullptr);
    // The context and the injector can be looked up like the managers, though they are not in the
    // class order above.
    EXPECT_EQ(ctx.TryGet<Injection::Context>(), &ctx);
    EXPECT_EQ(ctx.TryGet<Injection::Injector>(), world.GetInjector());
}

TEST_F(GameServicesTest, ModelsAndEntitiesGetTheTablesAndTheProfileTheyOnlyDeclare) {
    Injection::Context& ctx = world.Context();
    ProbeModel before;
    world.GetInjector()->Inject(&before);
    EXPECT_EQ(before.Tables(), ctx.Get<Game::TableManager>());
    // The field stays null without an error. A lookup through Injector::Get would throw
    // InjectionError here.
    EXPECT_EQ(before.User(), nullptr);  // no profile before the initialise state makes it

    Game::UserModel* user = world.Create<Game::UserModel>();
    // Installing through a pointer to the exact class also records the key by which TryGetDeclared
    // finds it.
    ctx.Install(user);
    // A new probe is needed: fields are assigned when Inject runs, so the earlier one keeps its
    // null.
    ProbeModel model;
    world.GetInjector()->Inject(&model);
    EXPECT_EQ(model.User(), user);

    ProbeEntity entity;
    world.GetInjector()->Inject(&entity);
    EXPECT_EQ(entity.Tables(), ctx.Get<Game::TableManager>());
}

}  // namespace
