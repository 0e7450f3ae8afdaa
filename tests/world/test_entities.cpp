/*
 * Takes entities, their pooled views and their models through spawn, removal and respawn, and
 * checks what each side still knows of the others. A typical test spawns an entity, steps frames
 * so that the view's deferred enable runs, and compares the journal of view callbacks; clearing
 * the journal first limits the comparison to the action that follows. Views go back to a pool
 * instead of being destroyed, so one view object can serve several spawns, and a raw view pointer
 * does not tell which spawn it belongs to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "world/ViewRef.h"

namespace battle_test {
namespace {

using Game::GlobalEnum;
using PoolType = GlobalEnum::PoolType;
using Strings = std::vector<std::string>;

// Counts the two death notices apart, so that a test can tell the death of the entity's own model
// from the death of its target.
struct Follower : MobEntity {
    using MobEntity::MobEntity;
    void OnModelDieEvent() override { ++deaths; }
    void OnTargetDieEvent() override { ++targetDeaths; }
    int deaths = 0;
    int targetDeaths = 0;
};

class EntityTest : public BattleFixture {
  protected:
    EntityTest() {
        // The limits are the preload count, the number of spares kept by culling, and the instance
        // limit. With a preload of 0, instances are made only as spawns ask for them.
        pools_->CreatePool(PoolType::MosnterEntity, Limits(0, 5, 50));
        pools_->CreatePool(PoolType::PalyerEntity, Limits(0, 2, 2));
    }
};

TEST_F(EntityTest, APooledViewStartsEachSpawnWithInitAndRegistersOnce) {
    auto* e = Spawn({});
    ASSERT_NE(e, nullptr);
    headless_.RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"Init", "OnEnableView", "RegisterEvents"}));
    Game::ViewBase* view = e->View();

    Journal().clear();
    entities_->RemoveEntity(e->Guid(), true);
    EXPECT_EQ(Journal(), (Strings{"UnRegisterEvets", "Dispose"}));
    // Removal gave the view back to its pool, so the raw pointer may still be read here.
    EXPECT_FALSE(view->Inited());

    // The same object serves the next spawn: its enable before Init belongs to no spawn.
    Journal().clear();
    auto* again = Spawn({});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->View(), view);
    headless_.RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"Init", "OnEnableView", "RegisterEvents"}));
}

TEST_F(EntityTest, DisableAndEnableWithinASpawnPairUp) {
    auto* e = Spawn({});
    headless_.RunFrames(1);
    Journal().clear();
    // Off and on again with no frame between: this must still give one unregister and one fresh
    // enable, but no second Init, because the spawn is the same.
    e->View()->GetObject().SetActive(false);
    e->View()->GetObject().SetActive(true);
    headless_.RunFrames(2);
    EXPECT_EQ(Journal(), (Strings{"UnRegisterEvets", "OnEnableView", "RegisterEvents"}));
}

TEST_F(EntityTest, AHandleNeverTakesTheNextSpawnForTheOldOne) {
    auto* e = Spawn({});
    Game::ViewRef<Game::ViewBase> ref(e->View());
    Game::ViewBase* raw = e->View();
    EXPECT_EQ(ref.Get(), raw);
    entities_->RemoveEntity(e->Guid(), true);
    EXPECT_EQ(ref.Get(), nullptr);
    auto* next = Spawn({});
    // The pool has to hand out the same object again, or the last check would prove nothing: raw
    // now equals the new view, while the handle made for the old spawn stays null.
    ASSERT_EQ(next->View(), raw);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(EntityTest, DelayedRemovalKeepsTheViewUntilItsOwnerLetsGo) {
    auto* e = Spawn({});
    Game::ViewBase* view = e->View();
    int guid = e->Guid();
    // With false, the entity leaves the lookup and is disposed at once, while its view goes on the
    // waiting list, still active and not disposed.
    entities_->RemoveEntity(guid, false);
    EXPECT_EQ(entities_->GetEntity(guid), nullptr);
    EXPECT_TRUE(e->Disposed());
    EXPECT_EQ(entities_->GetAllDelayDisposeView(), (std::vector<Game::ViewBase*>{view}));
    EXPECT_TRUE(view->GetObject().ActiveSelf());
    EXPECT_FALSE(view->Disposed());
    entities_->RemoveEntity(guid, false);  // nothing the second time
    EXPECT_EQ(entities_->GetAllDelayDisposeView().size(), 1u);

    // The owner's call ends the wait by itself: the view leaves the list, is disposed and goes
    // inactive without a frame being run.
    e->DelaiedDispose();
    EXPECT_TRUE(entities_->GetAllDelayDisposeView().empty());
    EXPECT_TRUE(view->Disposed());
    EXPECT_FALSE(view->GetObject().ActiveSelf());
}

// A view whose class has no frame work of its own is passed by once enabled; switched on again while
// paused, it must still be called when resumed, to run the enable it missed.
TEST_F(EntityTest, AViewSwitchedOnWhilePausedRegistersWhenResumed) {
    auto* e = Spawn({});
    Game::ViewBase* view = e->View();
    headless_.RunFrames(2);
    view->Pause(true);
    view->GetObject().SetActive(false);
    view->GetObject().SetActive(true);
    headless_.RunFrames(2);
    // Drops whatever the switch-off and the paused frames logged, so the two entries expected
    // below can only come from resuming.
    Journal().clear();
    view->Pause(false);
    headless_.RunFrames(2);
    EXPECT_EQ(Journal(), (Strings{"OnEnableView", "RegisterEvents"}));
}

TEST_F(EntityTest, APausedStagePausesViewsThatStartWaiting) {
    auto* e = Spawn({});
    Game::ViewBase* view = e->View();
    // Set before the removal, since no frame runs afterwards: the view must pick up the pause at
    // the moment it starts waiting.
    stage_.paused = true;
    entities_->RemoveEntity(e->Guid(), false);
    EXPECT_TRUE(view->Paused());
}

TEST_F(EntityTest, AViewArrivingAfterTheStageWasDisposedGetsNoEntity) {
    static Game::BaseTable row;
    Game::ModelInitPropBase prop(&row);
    int guid = models_->CreateModel<TestModel>(&prop)->Guid();
    bool called = false;
    entities_->CreateEntity<MobEntity, JournalView>(guid, PoolType::MosnterEntity, "MonsterView",
                                                    [&](MobEntity*) { called = true; });
    // The request is already made, but its view arrives only in the frames below, so the stage has
    // to be checked again on arrival.
    stage_.disposed = true;
    headless_.RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(entities_->GetEntity(guid), nullptr);
}

TEST_F(EntityTest, ASecondEntityUnderOneGuidIsRefused) {
    auto* e = Spawn({});
    bool called = false;
    // The first spawn has already loaded MonsterView, so an accepted request would be answered at
    // once. That is why no frames are needed to see the refusal.
    entities_->CreateEntity<MobEntity, JournalView>(e->Guid(), PoolType::MosnterEntity, "MonsterView",
                                                    [&](MobEntity*) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(entities_->GetEntity(e->Guid()), e);
    EXPECT_TRUE(headless_.log.Contains("already exists"));
}

TEST_F(EntityTest, EntitiesFollowTheirModelAndTarget) {
    auto* hero = SpawnHero();
    auto* f = Spawn<Follower>({});
    ASSERT_TRUE(hero && f);
    f->GetGameModel()->SetTarget(hero->GetGameModel());
    EXPECT_EQ(f->TargetEntity(), hero);
    hero->GetGameModel()->SetHp(0);
    EXPECT_EQ(f->targetDeaths, 1);
    f->Die();
    f->Die();
    EXPECT_EQ(f->deaths, 1);
    // A removed entity hears nothing more from its model.
    Game::GameModel* m = f->GetGameModel();
    entities_->RemoveEntity(f->Guid(), true);
    // For the model this is a new life and a second death, so a count that stays at 1 shows that
    // the entity no longer listens.
    m->SetHp(5);
    m->SetHp(0);
    EXPECT_EQ(f->deaths, 1);
}

TEST_F(EntityTest, EntitiesByRegisteredName) {
    // The name must be registered before CreateEntity looks it up. The callback receives only the
    // base class, hence the cast below to see which class was made.
    Game::EntityRegistry::Register<MobEntity>("MobEntity");
    static Game::BaseTable row;
    Game::ModelInitPropBase prop(&row);
    int guid = models_->CreateModel<TestModel>(&prop)->Guid();
    Game::EntityBase* got = nullptr;
    entities_->CreateEntity<JournalView>("MobEntity", guid, PoolType::MosnterEntity, "MonsterView",
                                         [&](Game::EntityBase* e) { got = e; });
    headless_.RunFrames(2);
    EXPECT_NE(dynamic_cast<MobEntity*>(got), nullptr);
    EXPECT_EQ(entities_->GetEntity(got->View()), got);
    EXPECT_EQ(entities_->GetViewByTrans(&got->View()->GetTransform()), got->View());
}

}  // namespace
}  // namespace battle_test
