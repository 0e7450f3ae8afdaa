/*
 * Checks which monsters count as on screen and what the nearest, random and listing queries
 * return, with each test run at two screen shapes. The fixture sets up pools and a camera, then
 * the tests spawn entities at chosen world positions and compare the answers. Most tests spawn the
 * hero first, because without one InScreen is false wherever the monster stands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"

namespace battle_test {
namespace {

using PoolType = Game::GlobalEnum::PoolType;

struct Aspect {
    const char* name;
    int w;
    int h;
    // The view reaches 5.4 above its centre, so this is 5.4 * w / h: 5.4 * 1920 / 1080 = 9.6 and
    // 5.4 * 2520 / 1080 = 12.6.
    float halfWidth;  // what the camera shows right of its centre
};

class ScreenQueryTest : public BattleFixture, public ::testing::WithParamInterface<Aspect> {
  protected:
    ScreenQueryTest() : BattleFixture(GetParam().w, GetParam().h) {
        pools_->CreatePool(PoolType::MosnterEntity, Limits(0, 5, 50));
        pools_->CreatePool(PoolType::PalyerEntity, Limits(0, 2, 2));
        AddCamera();
    }
};

TEST_P(ScreenQueryTest, TheVisibleAreaFollowsTheAspectRatioAndTheCamera) {
    // The edge as the camera computes it (12.6 comes out a hair below in float).
    const float hw = engine::Camera::Main()->VisibleWorldRect().w * 0.5f;
    // The rows below are built on hw, so a wrong width stops the test here instead of shifting
    // every case with it.
    ASSERT_NEAR(hw, GetParam().halfWidth, 1e-4f);
    struct Case {
        engine::Vec3 at;
        bool inside;
    };
    // The edge itself counts as inside: hw is in and hw + 0.05 is out, just as 5.4 is in and 5.45
    // is out. The rows at 12 depend on the shape, since 12 lies between 9.6 and 12.6.
    const Case cases[] = {
        {{0.f, 0.f}, true},    {{hw, 0.f}, true},   {{-hw, -5.4f}, true},      {{hw + 0.05f, 0.f}, false},
        {{0.f, 5.45f}, false}, {{9.6f, 0.f}, true}, {{12.f, 0.f}, hw >= 12.f}, {{-12.f, 5.f}, hw >= 12.f},
    };
    ASSERT_NE(SpawnHero(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        auto* m = Spawn(c.at);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->InScreen(), c.inside);
    }
    // The same monsters seen from a camera moved far to the right.
    engine::Camera::Main()->GetTransform().localPosition = {100.f, 0.f, -10.f};
    auto* moved = Spawn({100.f + hw, 5.4f});
    EXPECT_TRUE(moved->InScreen());
    // The left edge is now at 100 - hw, which is 87.4 or more, so the monsters around the origin
    // have left the view and only the new one counts.
    EXPECT_TRUE(entities_->GetInScreenEntity<MobEntity>().size() == 1);
}

TEST_P(ScreenQueryTest, NearestTakesTheFirstOfEqualDistances) {
    auto* hero = SpawnHero();
    // Both stand 3 away from a hero at the origin, so the one spawned first is expected.
    auto* east = Spawn({3.f, 0.f});
    auto* north = Spawn({0.f, 3.f});
    EXPECT_EQ(entities_->GetNearEntityInScreen<MobEntity>(hero->View()), east);
    EXPECT_EQ(entities_->GetNearEntityInScreen<MobEntity>(static_cast<const Game::IEntity*>(hero)), east);
    // At (2, 2) the distance is about 2.83, which beats 3 although this monster was spawned last.
    auto* nearer = Spawn({2.f, 2.f});
    EXPECT_EQ(entities_->GetNearEntityInScreen<MobEntity>(hero->View()), nearer);
    (void)north;
}

TEST_P(ScreenQueryTest, OnlyWhatTheCameraShowsIsATarget) {
    auto* hero = SpawnHero();
    auto* far = Spawn({11.f, 0.f});
    // 11 lies between the two half widths, so the same monster is a target on the wider screen and
    // no target on the other.
    MobEntity* expected = GetParam().halfWidth >= 11.f ? far : nullptr;
    EXPECT_EQ(entities_->GetNearEntityInScreen<MobEntity>(hero->View()), expected);
    EXPECT_EQ(entities_->GetRandomEntityInScreen<MobEntity>(), expected);
}

TEST_P(ScreenQueryTest, NearestFewAreSortedAndPaddedWithNone) {
    auto* hero = SpawnHero();
    auto* only = Spawn({1.f, 1.f});
    // The result keeps the requested length, with null after the entities found, so callers have
    // to expect null entries.
    EXPECT_EQ(entities_->GetNearEntitiesInScreen<MobEntity>(hero->View(), 3),
              (std::vector<MobEntity*>{only, nullptr, nullptr}));
    auto* tieA = Spawn({0.f, -0.5f});
    auto* tieB = Spawn({0.5f, 0.f});
    auto* farther = Spawn({4.f, 0.f});
    // The two ties at 0.5 keep their spawn order, only follows at about 1.41, and farther at 4
    // drops out of the three.
    EXPECT_EQ(entities_->GetNearEntitiesInScreen<MobEntity>(hero->View(), 3),
              (std::vector<MobEntity*>{tieA, tieB, only}));
    EXPECT_FLOAT_EQ(farther->distanceFromPlayer, 4.f);
    // A null origin gives an empty list, without the padding.
    EXPECT_TRUE(entities_->GetNearEntitiesInScreen<MobEntity>(nullptr, 3).empty());
}

TEST_P(ScreenQueryTest, WithoutAHeroNothingIsOnScreen) {
    auto* m = Spawn({0.f, 0.f});
    EXPECT_FALSE(m->InScreen());
    EXPECT_TRUE(entities_->GetInScreenEntity<MobEntity>().empty());
    EXPECT_EQ(entities_->GetRandomEntityInScreen<MobEntity>(), nullptr);
    // The monster does exist, so the empty answers above come from the screen check alone.
    EXPECT_EQ(entities_->GetAllTypeEntity<MobEntity>().size(), 1u);
}

TEST_P(ScreenQueryTest, RemovedEntitiesLeaveTheQueries) {
    auto* hero = SpawnHero();
    auto* a = Spawn({1.f, 0.f});
    auto* b = Spawn({2.f, 0.f});
    entities_->RemoveEntity(a->Guid(), false);  // still on screen, waiting for its death
    EXPECT_EQ(entities_->GetNearEntityInScreen<MobEntity>(hero->View()), b);
    // Removal goes by type: the monsters disappear while the hero can still be found by its Guid.
    entities_->RemoveAllEntities<MobEntity>(true);
    EXPECT_EQ(entities_->GetNearEntityInScreen<MobEntity>(hero->View()), nullptr);
    EXPECT_EQ(entities_->GetEntity(hero->Guid()), hero);
}

INSTANTIATE_TEST_SUITE_P(Aspects, ScreenQueryTest,
                         ::testing::Values(Aspect{"wide16x9", 1920, 1080, 9.6f},
                                           Aspect{"wide21x9", 2520, 1080, 12.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace battle_test
