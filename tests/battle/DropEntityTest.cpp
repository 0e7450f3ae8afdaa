/*
 * Follows single drops from the monster's death to the payment. A drop lies still until the hero
 * comes within range or a collect call sends it off, then flies ever faster and pays on arrival; a
 * treasure box waits for a touch instead. The fixture records each payment in a list, so the tests
 * run frames until it grows, with an upper limit so that a drop that never arrives fails instead
 * of hanging. Much of the checking is that things happen once: one drop per death, one payment per
 * drop, one notice to the source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DropFixture.h"
#include "battle/drop/DropEffects.h"
#include "engine/physics/Collider2D.h"
#include "tables/rows/DropRows.h"

namespace {

using droptest::DropWorld;
using engine::Vec3;
using Game::GlobalEnum;

// Ignores z, as depth has no part in where a drop lies.
float Dist(Vec3 a, Vec3 b) {
    return (a.XY() - b.XY()).Length();
}

TEST_F(DropWorld, AKillLeavesTheDropItsRowGivesOnceWhereTheMonsterFell) {
    ASSERT_NE(hero, nullptr);
    // Monster 1001 drops 60001, 60002 or 60004 by its weights; the draw picks one of them.
    struct Case {
        int draw;
        int drop;  // 0: nothing
    };
    // The draw is fixed per case, so the row's weights give a known result: 1 falls on 60001, 80
    // on 60002, 86 on 60004, and 100 lies past the last weight and gives nothing.
    for (Case c : {Case{1, 60001}, Case{80, 60002}, Case{86, 60004}, Case{100, 0}}) {
        SCOPED_TRACE(c.draw);
        auto* m = PlaceMonster(1001, {4.f, 1.f, 0.f}, c.draw);
        ASSERT_NE(m, nullptr);
        // Read before the death, as the monster's view may be gone afterwards.
        const Vec3 at = m->GetMonsterView()->Position();
        auto* model = m->GetMonsterModel();
        // The death reported more than once, in any order.
        m->Drop();
        model->SetHp(0);
        model->SetHp(0);
        h.RunFrames(3);
        const auto drops = Drops();
        if (c.drop == 0) {
            EXPECT_TRUE(drops.empty());
            continue;
        }
        ASSERT_EQ(drops.size(), 1u);
        ASSERT_NE(drops[0]->DropTable(), nullptr);
        EXPECT_EQ(drops[0]->DropTable()->Id, c.drop);
        EXPECT_LT(Dist(drops[0]->View()->Position(), at), 0.01f);
        // Cleared away so that the next case counts only its own drop.
        entities->RemoveEntity(drops[0]->Guid(), true);
    }
}

TEST_F(DropWorld, ACoinFliesOnlyWithinPickUpRangeAcceleratesAndPaysOnceOnArrival) {
    ASSERT_NE(hero, nullptr);
    const float range = heroModel->PickupRange();
    // The positions below depend on these bounds: a coin 3 away must start out of range.
    ASSERT_GT(range, 1.f);
    ASSERT_LT(range, 3.f);
    auto* coin = PlaceDrop(60004, {3.f, 0.f, 0.f});
    ASSERT_NE(coin, nullptr);
    auto* view = coin->GetDropView();
    EXPECT_FALSE(view->Collider2d()->Enabled()) << "only a treasure box waits for a touch";
    h.RunFrames(30);
    EXPECT_EQ(view->Position(), (Vec3{3.f, 0.f, 0.f})) << "out of range it lies still";
    EXPECT_FALSE(coin->WillDispose());

    // Puts the coin 0.1 inside the range. With a range of 1.5 the hero would stand at 1.6, which
    // is 1.4 from the coin.
    HeroAt({3.f - range + 0.1f, 0.f, 0.f});
    // The magnet looks every third frame.
    for (int i = 0; i < 3 && !coin->WillDispose(); ++i)
        h.RunFrames(1);
    ASSERT_TRUE(coin->WillDispose());
    const float s0 = view->Speed();
    h.RunFrames(1);
    const float s1 = view->Speed();
    // The speed grows by a fixed step per frame, so two readings one frame apart differ by exactly
    // that constant.
    EXPECT_NEAR(s1 - s0, Game::DropEntity::kAcceleration, 1e-4f);
    EXPECT_GE(s0, Game::DropView::kFlySpeed);
    for (int i = 0; i < 60 && picked.empty(); ++i)
        h.RunFrames(1);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].type, GlobalEnum::DropType::Coin);
    EXPECT_EQ(picked[0].num, 2);
    EXPECT_EQ(picked[0].resId, "Drop60004");
    EXPECT_EQ(picked[0].resType, 2);
    EXPECT_TRUE(Drops().empty()) << "removed at once";
    // Further frames must not pay for the same coin again.
    h.RunFrames(10);
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(DropWorld, ARecycledDropStartsAtTheNormalFlySpeed) {
    ASSERT_NE(hero, nullptr);
    auto* first = PlaceDrop(60001, {1.4f, 0.f, 0.f});
    ASSERT_NE(first, nullptr);
    Game::DropView* view = first->GetDropView();
    float taken = 0.f;
    for (int i = 0; i < 60 && picked.empty(); ++i) {
        // Read before each frame, so the last value kept is from the flight and not from a view
        // already handed back.
        taken = view->Speed();
        h.RunFrames(1);
    }
    ASSERT_EQ(picked.size(), 1u);
    ASSERT_GT(taken, Game::DropView::kFlySpeed) << "it had sped up";
    h.RunFrames(2);
    // Placed far from the hero, so it does not start flying and its speed stays the starting one.
    auto* second = PlaceDrop(60001, {8.f, 0.f, 0.f});
    ASSERT_NE(second, nullptr);
    // Without the same view the speed check below would prove nothing about reuse.
    ASSERT_EQ(second->GetDropView(), view) << "the pool hands the same view out again";
    EXPECT_FLOAT_EQ(view->Speed(), Game::DropView::kFlySpeed);
    EXPECT_FALSE(second->WillDispose());
}

TEST_F(DropWorld, ATreasureBoxOpensOnlyOnTheHerosTouchAndOnce) {
    ASSERT_NE(hero, nullptr);
    auto* box = PlaceDrop(60014, {1.2f, 0.f, 0.f});
    ASSERT_NE(box, nullptr);
    auto* view = box->GetDropView();
    EXPECT_TRUE(view->Collider2d()->Enabled());
    h.RunFrames(30);
    EXPECT_EQ(view->Position(), (Vec3{1.2f, 0.f, 0.f})) << "within range, but a box does not fly";
    EXPECT_TRUE(picked.empty());

    // Two contacts reported in one step pay once.
    box->OnDropViewTrigger(view, hero->View());
    box->OnDropViewTrigger(view, hero->View());
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].type, GlobalEnum::DropType::TreasureBox);
    EXPECT_TRUE(Drops().empty());

    // And by walking over one.
    auto* walked = PlaceDrop(60014, {4.f, 0.f, 0.f});
    ASSERT_NE(walked, nullptr);
    // A contact with no other party must not open the box; the payment count stays at one.
    walked->OnDropViewTrigger(walked->GetDropView(), nullptr);
    EXPECT_EQ(picked.size(), 1u);
    // This time the hero is moved onto the box and physics has to report the contact itself.
    HeroAt({4.f, 0.f, 0.f});
    h.RunFrames(5);
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(DropWorld, CollectSendsEveryExperienceGemFlyingAndLeavesTheRest) {
    ASSERT_NE(hero, nullptr);
    Game::DropEffects effects(*entities, *timer);
    // Both gems lie far outside the pick-up range, so only the collect call can set them moving.
    // The coin is there to show that other kinds stay put.
    ASSERT_NE(PlaceDrop(60001, {9.f, 4.f, 0.f}), nullptr);
    ASSERT_NE(PlaceDrop(60003, {-12.f, 0.f, 0.f}), nullptr);
    auto* coin = PlaceDrop(60005, {0.f, 8.f, 0.f});
    ASSERT_NE(coin, nullptr);
    effects.HandleDropCollect();
    for (int i = 0; i < 240 && picked.size() < 2; ++i)
        h.RunFrames(1);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].type, GlobalEnum::DropType::Exp);
    EXPECT_EQ(picked[1].type, GlobalEnum::DropType::Exp);
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(coin->GetDropView()->Position(), (Vec3{0.f, 8.f, 0.f}));
}

TEST_F(DropWorld, PauseHoldsAFlyingDropInMidAirAndResumesItsSpeed) {
    ASSERT_NE(hero, nullptr);
    auto* gem = PlaceDrop(60002, {6.f, 0.f, 0.f});
    ASSERT_NE(gem, nullptr);
    // Starts the flight without regard to range, as the gem is 6 away.
    gem->CollectMove();
    h.RunFrames(3);
    auto* view = gem->GetDropView();
    const float speed = view->Speed();
    gem->Pause(true);
    const Vec3 held = view->Position();
    h.RunFrames(30);
    EXPECT_EQ(view->Position(), held);
    EXPECT_TRUE(picked.empty());
    gem->Pause(false);
    // Checked before another frame runs, since the next one would already add to the speed.
    EXPECT_FLOAT_EQ(view->Speed(), speed);
    for (int i = 0; i < 60 && picked.empty(); ++i)
        h.RunFrames(1);
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(DropWorld, ADropWithoutAPropRowStaysInert) {
    ASSERT_NE(hero, nullptr);
    // Close enough to be drawn in at once, and collected by hand as well. Neither may move it to a
    // payment, and it stays on the field.
    auto* bad = PlaceDrop(59999, {0.3f, 0.f, 0.f});
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->DropTable(), nullptr);
    bad->CollectMove();
    h.RunFrames(30);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(DropWorld, ARemovedDropTellsItsSourceOnce) {
    ASSERT_NE(hero, nullptr);
    auto* gem = PlaceDrop(60001, {5.f, 0.f, 0.f});
    ASSERT_NE(gem, nullptr);
    int told = 0;
    gem->OnDropEntityTakeUpEvent.Add([&](Game::EntityBase* d, Game::ViewBase*, const std::string&) {
        EXPECT_EQ(d, gem);
        ++told;
    });
    gem->CollectMove();
    for (int i = 0; i < 60 && picked.empty(); ++i)
        h.RunFrames(1);
    // No frame runs after the payment, so the source has to be told in the same frame the drop is
    // picked.
    EXPECT_EQ(told, 1);
}

}  // namespace
