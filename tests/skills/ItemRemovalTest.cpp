/*
 * Raises two contacts on one live bolt by hand, a monster and the screen edge, in the order the
 * bool parameter picks, and then checks the pool's books. The real edges and an elite 6 units off
 * are in place, and a short step puts the bolt in the air first. Afterwards the weapon must list
 * no item, the pool must not count the bolt as handed out, and the spare list must hold it exactly
 * once.
 */
#include <algorithm>

#include "ScreenEdges.h"
#include "SkillFixture.h"
#include "skills/weapons/Skill30002.h"
#include "world/SpawnPool.h"

namespace {

// A bolt that runs out of pierce on a monster and touches the screen edge in the same step goes home
// once, whichever contact comes first.
class ItemRemoval : public skilltest::SkillWorld, public ::testing::WithParamInterface<bool> {
  protected:
    // Counts by address instead of asking whether the object is present, so a bolt returned twice
    // shows as 2. A pool that is not found gives 0, which also fails the expected 1.
    size_t SpareCopies(const engine::SceneObject& item) {
        Game::SpawnPool* pool = pools->GetPool(Game::GlobalEnum::PoolType::ParticalEntity);
        Game::PrefabPool* sub = pool ? pool->FindPrefabPool("Skill30002ItemView") : nullptr;
        if (!sub)
            return 0;
        return static_cast<size_t>(std::count_if(sub->despawned.begin(), sub->despawned.end(),
                                                 [&](auto& r) { return r.Get() == &item; }));
    }
};

TEST_P(ItemRemoval, ABoltOutOfPierceAtTheEdgeGoesHomeOnce) {
    const bool edgeFirst = GetParam();
    ASSERT_NE(Hero(), nullptr);
    skilltest::ScreenEdges edges(injector);
    ASSERT_TRUE(edges.Placed());
    Game::MonsterEntity* elite = PlaceMonster(1021, {6.f, 0.f, 0.f});
    ASSERT_NE(elite, nullptr);
    ASSERT_NE(Grant(30002), nullptr);  // level 1: pierce 0
    auto* view = WeaponView<Game::Skill30002View>(30002);
    ASSERT_NE(view, nullptr);
    Step(0.05);
    ASSERT_EQ(view->ItemCount(), 1u);
    engine::SceneObject* ring = engine::SceneObject::Find("ScreenRange");
    ASSERT_NE(ring, nullptr);
    auto* edge = ring->GetComponentInChildren<Game::ScreenRangeItemView>();
    ASSERT_NE(edge, nullptr);
    Game::SkillItemView* bolt = nullptr;
    for (Game::TriggerView* t : view->LiveItems())
        bolt = dynamic_cast<Game::SkillItemView*>(t);
    ASSERT_NE(bolt, nullptr);
    Game::ViewBase* monster = elite->View();
    // No step runs between the two sends, so the second contact meets the bolt in whatever state
    // the first left it.
    if (edgeFirst) {
        bolt->SendTriggerEnterEvent(bolt, edge);
        bolt->SendTriggerEnterEvent(bolt, monster);
    } else {
        bolt->SendTriggerEnterEvent(bolt, monster);
        bolt->SendTriggerEnterEvent(bolt, edge);
    }
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_FALSE(pools->IsHandedOut(bolt));
    EXPECT_EQ(SpareCopies(bolt->GetObject()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, ItemRemoval, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EdgeFirst" : "MonsterFirst"; });

}  // namespace
