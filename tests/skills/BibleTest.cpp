/*
 * Runs weapon 30010, whose books circle the hero for a set duration and return when the cool-down
 * is over. The fixture turns book positions into angles and distances around the hero's root, and
 * the tests compare these from frame to frame instead of reading the weapon's own state. The row
 * tests cover count, spacing, radius and turning speed; the others cover contact damage, pausing
 * and the cycle of vanishing and firing again. The timings assume 60 frames a second, because the
 * books turn by a fixed angle per frame.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/player/PlayerView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "skills/weapons/Skill30010.h"

namespace {

using skilltest::SkillWorld;

constexpr float kFrame = 1.f / 60.f;
constexpr float kRad2Deg = 57.2957795f;

class Bible : public SkillWorld {
  protected:
    Game::Skill30010View* View() { return WeaponView<Game::Skill30010View>(30010); }
    std::vector<Game::Skill30010ItemView*> Books() {
        // Without a view the list is empty, so a test that checks the count fails there instead of
        // crashing.
        Game::Skill30010View* view = View();
        return view ? view->LiveItemsOf<Game::Skill30010ItemView>()
                    : std::vector<Game::Skill30010ItemView*>{};
    }
    // Where the books circle: the hero's root.
    engine::Vec3 Centre() {
        Game::Skill30010View* view = View();
        Game::PlayerView* hero = view ? view->Target() : nullptr;
        // Falls back to the origin when the view, the hero or its root is missing.
        return hero && hero->Root() ? hero->Root()->Position() : engine::Vec3{};
    }
    float AngleOf(const Game::Skill30010ItemView& book) {
        const engine::Vec3 d = book.Position() - Centre();
        // The angle runs counter-clockwise from the right, between -180 and 180, so 90 is straight
        // above the hero. It jumps at the left side, so differences between frames have to be
        // wrapped.
        return std::atan2(d.y, d.x) * kRad2Deg;
    }
    float DistanceOf(const Game::Skill30010ItemView& book) {
        const engine::Vec3 d = book.Position() - Centre();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    // The books' angles, lowest first.
    std::vector<float> Angles() {
        std::vector<float> out;
        for (auto* b : Books())
            out.push_back(AngleOf(*b));
        // Sorting makes neighbours on the circle neighbours in the list, but an index no longer
        // stands for a certain book. Use this for spacing and for books at rest, not to follow one
        // book as it turns.
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct BibleLevel {
    int level;
    float cd;
    float duration;
    float scope;
    // For example, a row speed of 2 gives 3 degrees a frame, or 180 degrees a second.
    float degreesPerFrame;  // row Speed × 1.5
    int amount;
    int minDamage;  // row damage × 1.1 (the hero's attack), cut toward zero
    int maxDamage;
};

class BibleLevels : public Bible, public ::testing::WithParamInterface<BibleLevel> {};

TEST_P(BibleLevels, LaysItsCountEvenlyOnACircleOfScopeAndTurnsAtItsSpeed) {
    const BibleLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* model = Grant(30010, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    Game::Skill30010View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->Cd, c.cd);
    EXPECT_FLOAT_EQ(view->Duration, c.duration);
    EXPECT_FLOAT_EQ(view->Scope, c.scope);
    EXPECT_FLOAT_EQ(view->Speed(), c.degreesPerFrame);
    EXPECT_EQ(view->Amount, c.amount);
    EXPECT_EQ(view->AudioId, 0);
    const auto [lo, hi] = skilltest::DamageRange(*model, 400);
    EXPECT_EQ(lo, c.minDamage);
    EXPECT_EQ(hi, c.maxDamage);

    // All at once, none queued.
    ASSERT_EQ(Books().size(), static_cast<size_t>(c.amount));
    EXPECT_EQ(view->PendingSpawns(), 0u);
    const std::vector<float> angles = Angles();
    for (auto* b : Books())
        EXPECT_NEAR(DistanceOf(*b), c.scope, 1e-3f);
    // Three books starting at the top stand at 90, 210 and 330 degrees, which read as -150, -30
    // and 90 once sorted: two gaps of 120. The gap from last to first then follows as the rest of
    // 360. A single book has no gap to check.
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 360.f / static_cast<float>(c.amount), 1e-2f);

    for (int frame = 0; frame < 3; ++frame) {
        // Kept in the order of Books, not sorted, because each angle is compared below with the
        // same index after the step. This relies on the list keeping its order from one frame to
        // the next.
        std::vector<float> before;
        for (auto* b : Books())
            before.push_back(AngleOf(*b));
        Step(kFrame);
        const auto books = Books();
        ASSERT_EQ(books.size(), before.size());
        for (size_t i = 0; i < books.size(); ++i) {
            // A book going from 179 to 182 degrees reads as -178, a raw difference of -357;
            // wrapping turns that back into 3. The sign is checked too, so the books must turn
            // counter-clockwise.
            EXPECT_NEAR(skilltest::WrapDegrees(AngleOf(*books[i]) - before[i]), c.degreesPerFrame, 1e-2f);
            EXPECT_NEAR(DistanceOf(*books[i]), c.scope, 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BibleLevels,
                         ::testing::Values(BibleLevel{1, 5.f, 3.f, 1.8f, 3.f, 1, 6, 9},
                                           BibleLevel{2, 5.f, 3.f, 1.8f, 3.f, 2, 6, 9},
                                           BibleLevel{3, 5.f, 3.5f, 2.f, 3.f, 2, 8, 13},
                                           BibleLevel{4, 5.f, 3.5f, 2.f, 3.6f, 3, 8, 13},
                                           BibleLevel{5, 5.f, 4.f, 2.f, 3.6f, 4, 11, 16}),
                         [](const ::testing::TestParamInfo<BibleLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(Bible, TheSweepingBookRollsTwiceOnTheMonsterItMeets) {
    ASSERT_NE(Hero(), nullptr);
    // On the orbit (radius 1.8), to the right of the hero; the body sits 0.56 above the feet.
    Game::MonsterEntity* elite = PlaceMonster(1021, {1.8f, -0.56f, 0.f});
    ASSERT_NE(elite, nullptr);
    const int life = elite->GetMonsterModel()->Hp();
    ASSERT_NE(Grant(30010), nullptr);
    // One turn takes 120 frames at 3 degrees a frame; the book meets the monster within it.
    int lost = 0;
    // Stops at the first loss, so only one contact is measured. From the top, 270 degrees lead to
    // the monster on the right, about 90 frames at 3 degrees each. The limit of 130 frames stays
    // below the book's life of 3 s, or 180 frames.
    for (int frame = 0; frame < 130 && lost == 0; ++frame) {
        Step(kFrame);
        lost = Lost(elite, life);
    }
    // Two rolls of 6..9 × 1.1 (6..9 still) in the frame of the contact.
    EXPECT_GE(lost, 12);
    // One roll gives at most 9, so the lower bound of 12 proves that a second one was made, and
    // two can never exceed 18.
    EXPECT_LE(lost, 18);
    // The book is not used up by the hit and goes on circling.
    EXPECT_EQ(Books().size(), 1u);
}

TEST_F(Bible, PausingHoldsTheBooksAndTheirGlow) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30010, 2), nullptr);
    Game::Skill30010View* view = View();
    ASSERT_EQ(Books().size(), 2u);
    for (auto* b : Books()) {
        ASSERT_NE(b->Glow(), nullptr);
        EXPECT_TRUE(b->Glow()->IsPlaying());
    }
    const std::vector<float> before = Angles();
    view->Pause(true);
    // Unpaused books would turn 90 degrees in these 30 frames, far beyond the tolerance below.
    Step(0.5);
    for (auto* b : Books())
        EXPECT_TRUE(b->Glow()->IsPaused());
    const std::vector<float> held = Angles();
    ASSERT_EQ(held.size(), before.size());
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_NEAR(held[i], before[i], 1e-3f);
    view->Pause(false);
    for (auto* b : Books())
        EXPECT_FALSE(b->Glow()->IsPaused());
}

// The cool-down is counted from the moment of firing, not from the end of the books. The checks
// fall 2.8, 3.1 and 4.9 s after it: just before the end at 3 s, just after it, and just before the
// next fire at 5 s.
TEST_F(Bible, GoneAfterItsDurationAndLaidOutAfreshOnTheNextFire) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30010), nullptr);
    Game::Skill30010View* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Books().size(), 1u);
    // Level 1: duration 3 s, cool-down 5 s.
    Step(2.8);
    EXPECT_EQ(view->ItemCount(), 1u);
    Step(0.3);
    EXPECT_EQ(view->ItemCount(), 0u);
    Step(1.8);
    EXPECT_EQ(view->ItemCount(), 0u);
    ASSERT_TRUE(WaitForItems(*view, 1));
    // Back at the top of a new circle, not where the last book stopped (about 160 degrees on).
    const auto books = Books();
    ASSERT_EQ(books.size(), 1u);
    EXPECT_NEAR(DistanceOf(*books[0]), 1.8f, 1e-3f);
    // The book starts at 90 degrees; the tolerance allows two frames of turning at 3 degrees each
    // before the wait notices it.
    EXPECT_NEAR(AngleOf(*books[0]), 90.f, 2.f * 3.f + 1e-2f);
}

}  // namespace
