/*
 * Checks the view pools: how a template is loaded, shared out, limited, culled and disposed. The
 * first spawn of a template starts a load and its callers wait in order; once it is loaded, a
 * spawn is answered within the call. A returned view is disposed first and then kept as a spare,
 * or destroyed if its template is past the limit. Destroyed objects are freed only at the end of a
 * frame, so tests run a frame before they check that something is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"

namespace battle_test {
namespace {

using Game::GlobalEnum;
using PoolType = GlobalEnum::PoolType;

class PoolTest : public BattleFixture {
  protected:
    // A view without an entity, as effects take them.
    JournalView* SpawnBare(PoolType type = PoolType::ParticalEntity,
                           const std::string& name = "MonsterView") {
        JournalView* got = nullptr;
        // Kept apart from got, because a failed load answers with null: the wait must end with the
        // answer, whether or not it brings a view.
        bool called = false;
        pools_->Spawn<JournalView>(type, name, [&](JournalView* v) {
            got = v;
            called = true;
        });
        // The first spawn of a template needs frames for its load. For a loaded one, called is
        // already true and no frame runs.
        for (int i = 0; i < 3 && !called; ++i)
            headless_.RunFrames(1);
        // There is no entity to do this for a bare view, and a failed spawn has nothing to
        // initialise.
        if (got)
            got->Init();
        return got;
    }
    // The pool itself must have been created, but a template it does not know simply counts as 0.
    size_t Spare(PoolType type, const std::string& name = "MonsterView") {
        Game::PrefabPool* p = pools_->GetPool(type)->FindPrefabPool(name);
        return p ? p->despawned.size() : 0;
    }
};

TEST_F(PoolTest, CreatePoolTwiceKeepsTheFirstRules) {
    Game::SpawnPool* first = pools_->CreatePool(PoolType::DropEntity, Limits(1, 2, 3));
    // The second set of limits is ignored, so the limit stays at 3 and not 9.
    EXPECT_EQ(pools_->CreatePool(PoolType::DropEntity, Limits(9, 9, 9)), first);
    EXPECT_EQ(pools_->GetPoolParam(PoolType::DropEntity)->LimitAmount, 3);
    EXPECT_EQ(first->GetObject().Name(), "DropEntity");
}

TEST_F(PoolTest, SpawnFromAnUncreatedPoolCallsNothing) {
    bool called = false;
    pools_->Spawn<JournalView>(PoolType::UIEntity, "MonsterView", [&](JournalView*) { called = true; });
    // Leaves time for a late answer. Unlike a template that fails to load, a pool that was never
    // created gives no answer at all, not even null.
    headless_.RunFrames(3);
    EXPECT_FALSE(called);
}

TEST_F(PoolTest, CallersDuringTheLoadAreAnsweredInOrderAfterOneLoad) {
    pools_->CreatePool(PoolType::MosnterEntity, Limits(2, 5, 10));
    std::vector<int> order;
    std::vector<JournalView*> views;
    // The three requests are made before the load has ended. i is captured by value because the
    // callbacks run after this loop is over.
    for (int i = 0; i < 3; ++i)
        pools_->Spawn<JournalView>(PoolType::MosnterEntity, "MonsterView", [&, i](JournalView* v) {
            order.push_back(i);
            views.push_back(v);
        });
    EXPECT_TRUE(order.empty());
    headless_.RunFrames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(views.size(), 3u);
    EXPECT_NE(views[0], views[1]);
    EXPECT_NE(views[1], views[2]);
    // Two were pre-loaded, the third made: one template, three instances.
    EXPECT_EQ(pools_->GetPool(PoolType::MosnterEntity)->FindPrefabPool("MonsterView")->TotalCount(), 3u);
    // Once loaded, a spawn is answered at once.
    bool now = false;
    pools_->Spawn<JournalView>(PoolType::MosnterEntity, "MonsterView", [&](JournalView*) { now = true; });
    EXPECT_TRUE(now);
}

TEST_F(PoolTest, DeSpawnDisposesBeforeReturningAndOnlyOnce) {
    pools_->CreatePool(PoolType::ParticalEntity, Limits(0, 5, 5));
    JournalView* v = SpawnBare();
    ASSERT_NE(v, nullptr);
    Journal().clear();
    pools_->DeSpawn(v, true);
    // No frame has run since Init, so the view never registered its events and there is no
    // unregister entry before Dispose.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Dispose"}));
    EXPECT_TRUE(v->Disposed());
    EXPECT_FALSE(v->GetObject().ActiveSelf());
    EXPECT_FALSE(pools_->IsHandedOut(v));
    // Returning the view again must not dispose it a second time.
    pools_->DeSpawn(v, true);
    EXPECT_EQ(Journal().size(), 1u);
    EXPECT_EQ(SpawnBare(), v);  // the spare instance is reused
}

TEST_F(PoolTest, DeSpawnOfAViewWhoseObjectWentWithItsSceneOnlyForgetsIt) {
    pools_->CreatePool(PoolType::ParticalEntity, Limits(0, 5, 5));
    JournalView* v = SpawnBare();
    ASSERT_NE(v, nullptr);
    engine::SceneObject::Destroy(v->GetObject());
    headless_.RunFrames(2);  // freed at the end of the frame
    Journal().clear();
    pools_->DeSpawn(v, true);  // must not reach the freed view
    EXPECT_TRUE(Journal().empty());
    // v points to a freed view by now, so the lookup may use it only as an address and must not
    // read through it.
    EXPECT_FALSE(pools_->IsHandedOut(v));
}

TEST_F(PoolTest, ATemplateWhoseInstancesAreAllHeldGrowsWithOneWarningAndTrimsBackAsTheyReturn) {
    // Views without an entity, as weapon projectiles and effects hold them.
    pools_->CreatePool(PoolType::ParticalEntity, Limits(0, 5, 2));
    std::vector<JournalView*> held;
    for (int i = 0; i < 5; ++i) {
        JournalView* v = SpawnBare();
        ASSERT_NE(v, nullptr) << "spawn " << i;
        held.push_back(v);
    }
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_FALSE(held[i]->Disposed()) << i;
        EXPECT_TRUE(pools_->IsHandedOut(held[i])) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(held[i], held[j]) << i << " and " << j;
    }
    // The third, fourth and fifth spawn all went past the limit of 2, yet the warning comes once
    // for the template and not once for each spawn.
    EXPECT_EQ(headless_.log.Count("pool ParticalEntity: MonsterView grows past its limit of 2"), 1);
    EXPECT_TRUE(headless_.log.Contains(engine::LogLevel::Warning, "grows past its limit"));
    EXPECT_FALSE(headless_.log.Contains("none handed out"));

    // These references turn false when their objects are destroyed. They are taken before the
    // return, because a raw view pointer must not be followed afterwards.
    std::vector<engine::Ref<engine::SceneObject>> objects;
    for (JournalView* v : held)
        objects.emplace_back(&v->GetObject());
    // The first three returns bring the total from 5 down to the limit of 2 by destroying what
    // comes back. The last two then stay as spares.
    for (JournalView* v : held)
        pools_->DeSpawn(v, true);
    headless_.RunFrames(1);
    Game::PrefabPool* p = pools_->GetPool(PoolType::ParticalEntity)->FindPrefabPool("MonsterView");
    EXPECT_EQ(p->TotalCount(), 2u);
    EXPECT_EQ(Spare(PoolType::ParticalEntity), 2u);
    // The first three home went past the limit and were destroyed; the last two are kept.
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(static_cast<bool>(objects[i]), i >= 3) << i;
}

TEST_F(PoolTest, AnInstanceALiveEntityHoldsIsNeverTakenAway) {
    pools_->CreatePool(PoolType::MosnterEntity, Limits(0, 5, 2));
    auto* first = Spawn({});
    auto* second = Spawn({});
    ASSERT_TRUE(first && second);
    Game::ViewBase* firstView = first->View();
    Game::ViewBase* secondView = second->View();
    // Both instances within the limit of 2 are held by living entities, so the pool has to make a
    // third and may not take one back.
    auto* third = Spawn({});
    ASSERT_NE(third, nullptr);
    Game::ViewBase* thirdView = third->View();
    EXPECT_NE(thirdView, firstView);
    EXPECT_NE(thirdView, secondView);
    EXPECT_EQ(first->View(), firstView);
    EXPECT_FALSE(firstView->Disposed());
    EXPECT_FALSE(secondView->Disposed());
    // Once the owners let go the template is back at its limit, and a spare one serves the next spawn.
    entities_->RemoveEntity(first->Guid(), true);
    // The first return found 3 instances and was destroyed, leaving 2. This one finds the template
    // at its limit and is kept, so the fourth spawn gets the third view.
    entities_->RemoveEntity(third->Guid(), true);
    headless_.RunFrames(1);
    auto* fourth = Spawn({});
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->View(), thirdView) << "the first home went past the limit and was destroyed";
    EXPECT_EQ(pools_->GetPool(PoolType::MosnterEntity)->FindPrefabPool("MonsterView")->TotalCount(), 2u);
}

TEST_F(PoolTest, SpareInstancesAboveCullAboveGoAfterTheDelay) {
    // Keeps 1 spare and culls after 2 seconds; the limit of 10 plays no part with 4 views. At 1.5
    // seconds all 4 spares are still there, at 2.5 seconds only 1.
    pools_->CreatePool(PoolType::ParticalEntity, Limits(0, 1, 10, 2.f));
    std::vector<JournalView*> views;
    for (int i = 0; i < 4; ++i)
        views.push_back(SpawnBare());
    for (JournalView* v : views)
        pools_->DeSpawn(v, true);
    EXPECT_EQ(Spare(PoolType::ParticalEntity), 4u);
    headless_.RunSeconds(1.5);
    EXPECT_EQ(Spare(PoolType::ParticalEntity), 4u);
    headless_.RunSeconds(1.0);
    EXPECT_EQ(Spare(PoolType::ParticalEntity), 1u);
}

TEST_F(PoolTest, PreloadMakesSpareInstancesUpToTheLimit) {
    // Asks for 5 preloaded instances under a limit of 3, so 3 are made: one goes to the caller
    // below and two stay spare.
    pools_->CreatePool(PoolType::NumberEntity, Limits(5, 10, 3));
    SpawnBare(PoolType::NumberEntity);
    Game::PrefabPool* p = pools_->GetPool(PoolType::NumberEntity)->FindPrefabPool("MonsterView");
    EXPECT_EQ(p->TotalCount(), 3u);
    EXPECT_EQ(p->spawned.size(), 1u);
}

TEST_F(PoolTest, CullPoolForgetsTheTemplateSoTheNextSpawnSetsItUpAgain) {
    pools_->CreatePool(PoolType::ParticalEntity, Limits(1, 7, 9));
    JournalView* v = SpawnBare();
    engine::Ref<engine::SceneObject> spare(&v->GetObject());
    // Returned before the cull, so that the instance is a spare by then and goes with its
    // template.
    pools_->DeSpawn(v, true);
    pools_->CullPool(PoolType::ParticalEntity, "MonsterView");
    EXPECT_FALSE(pools_->HasTemplate("MonsterView"));
    EXPECT_EQ(pools_->GetPool(PoolType::ParticalEntity)->FindPrefabPool("MonsterView"), nullptr);
    headless_.RunFrames(1);
    EXPECT_FALSE(spare);  // the spare instance was destroyed

    ASSERT_NE(SpawnBare(), nullptr);
    Game::PrefabPool* again = pools_->GetPool(PoolType::ParticalEntity)->FindPrefabPool("MonsterView");
    ASSERT_NE(again, nullptr);
    // The old settings went with the template. The new one takes 7 and 9 from the rules the pool
    // was created with.
    EXPECT_EQ(again->settings.cullAbove, 7);
    EXPECT_EQ(again->settings.limitAmount, 9);
}

TEST_F(PoolTest, ATemplateThatFailsAnswersWithNoneAndCanBeRetried) {
    pools_->CreatePool(PoolType::ParticalEntity, Limits(0, 5, 5));
    std::vector<JournalView*> got;
    // There is no LaterView file yet. Both callers wait for the same load, and each gets its own
    // null answer when it fails.
    for (int i = 0; i < 2; ++i)
        pools_->Spawn<JournalView>(PoolType::ParticalEntity, "LaterView",
                                   [&](JournalView* v) { got.push_back(v); });
    headless_.RunFrames(2);
    EXPECT_EQ(got, (std::vector<JournalView*>{nullptr, nullptr}));
    EXPECT_TRUE(headless_.log.Contains("LaterView load fail!"));

    WriteView("LaterView");
    // The failure is not remembered: once the file exists, a new spawn loads the template as if
    // for the first time.
    JournalView* retried = SpawnBare(PoolType::ParticalEntity, "LaterView");
    EXPECT_NE(retried, nullptr);
}

TEST_F(PoolTest, ABrokenTemplateIsLoggedAndGivesNone) {
    // The JSON breaks off after the root key, so the file is found but cannot be parsed. The
    // caller is told in the same way as for a missing file.
    WriteFile("prefabs/BrokenView.json", "{\"name\": \"BrokenView\", \"root\": ");
    pools_->CreatePool(PoolType::ParticalEntity, Limits(0, 5, 5));
    EXPECT_EQ(SpawnBare(PoolType::ParticalEntity, "BrokenView"), nullptr);
    EXPECT_TRUE(headless_.log.Contains("BrokenView load fail!"));
}

TEST_F(PoolTest, ALoadThatEndsAfterTheWorldWentCallsNothing) {
    pools_->CreatePool(PoolType::ParticalEntity, Limits(0, 5, 5));
    bool called = false;
    pools_->Spawn<JournalView>(PoolType::ParticalEntity, "MonsterView", [&](JournalView*) { called = true; });
    // The load is still under way here. The managers go before the frames that would finish it, so
    // its end finds nobody left to answer.
    entities_->Dispose();
    pools_->Dispose();
    loader_->Dispose();
    headless_.RunFrames(4);
    EXPECT_FALSE(called);
}

TEST_F(PoolTest, DisposeReturnsEveryViewAndRemovesThePools) {
    pools_->CreatePool(PoolType::ParticalEntity, Limits(0, 5, 5));
    JournalView* v = SpawnBare();
    // Taken before Dispose, because the pool can no longer be looked up afterwards.
    engine::Ref<engine::SceneObject> poolObject(&pools_->GetPool(PoolType::ParticalEntity)->GetObject());
    pools_->Dispose();
    // The view was still handed out when the pools went. It is read before the next frame, while
    // its memory still exists.
    EXPECT_TRUE(v->Disposed());
    headless_.RunFrames(1);
    EXPECT_FALSE(poolObject);
    EXPECT_EQ(pools_->PoolCount(), 0u);
}

}  // namespace
}  // namespace battle_test
