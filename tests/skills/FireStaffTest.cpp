/*
 * Checks weapon 30005, which throws its flames as a fan: they gather unseen at the hero, then
 * leave together, 20 degrees apart in a volley of three. The tests place monsters first, start the
 * weapon with Fire, wait or step, and read headings, speeds and positions off the live flames.
 * Headings are compared by their place in the list, so the tests rely on the flames being listed
 * in the order of the fan.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "ScreenEdges.h"
#include "SkillFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "skills/weapons/Skill30005.h"

namespace {

using Game::Skill30005ItemView;
using Game::Skill30005View;
using skilltest::WrapDegrees;

// Hero 2001's innate bonus is life, so the rows' damage stands as it is.
constexpr int kHero = 2001;

class FireStaff : public skilltest::SkillWorld {
  protected:
    Skill30005View* Fire(int level = 1) { return SkillWorld::Fire<Skill30005View>(30005, level); }
    // The tests ask for this list anew after a wait or a step, since stepping can add flames or
    // end them.
    static std::vector<Skill30005ItemView*> Flames(const Skill30005View& view) {
        return view.LiveItemsOf<Skill30005ItemView>();
    }
    // Whether the flame's sprite is drawn.
    static bool Drawn(const Skill30005ItemView& f) {
        // A missing sprite or renderer counts as not drawn. That alone would satisfy the check on
        // a gathering flame, but the check after the launch then fails.
        engine::SceneObject* sprite = f.GetObject().FindChild("Sprite");
        auto* sr = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sr && sr->IsActiveAndEnabled();
    }
    // Angles are wrapped so that 270 and -90, the same heading, compare as equal.
    static std::vector<float> Headings(const Skill30005View& view) {
        std::vector<float> out;
        for (Skill30005ItemView* f : Flames(view))
            out.push_back(WrapDegrees(f->LocalEulerAngles().z));
        return out;
    }
};

TEST_F(FireStaff, TheFanSpansFortyDegreesAroundTheMonster) {
    ASSERT_NE(Hero(kHero), nullptr);
    // Straight left of the hero: heading 90.
    ASSERT_NE(PlaceMonster(1021, {-4.f, 0.f, 0.f}), nullptr);
    Skill30005View* view = Fire();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 3));
    const std::vector<float> headings = Headings(*view);
    ASSERT_EQ(headings.size(), 3u);
    // The middle flame points at the monster and the others 20 degrees to each side: 90 - 20 = 70
    // and 90 + 20 = 110.
    EXPECT_NEAR(headings[0], 70.f, 1e-3f);
    EXPECT_NEAR(headings[1], 90.f, 1e-3f);
    EXPECT_NEAR(headings[2], 110.f, 1e-3f);
    for (Skill30005ItemView* f : Flames(*view))
        EXPECT_FLOAT_EQ(f->Scale().x, 1.f);
}

TEST_F(FireStaff, WithoutMonstersTheFanTurnsAroundARandomHeading) {
    ASSERT_NE(Hero(kHero), nullptr);
    Skill30005View* view = Fire();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 3));
    const std::vector<float> headings = Headings(*view);
    ASSERT_EQ(headings.size(), 3u);
    // The middle heading is random, so only its range can be checked; the gaps of 20 degrees must
    // hold whatever it turns out to be.
    EXPECT_GE(headings[1], -90.f);
    EXPECT_LE(headings[1], 90.f);
    EXPECT_NEAR(WrapDegrees(headings[1] - headings[0]), 20.f, 1e-3f);
    EXPECT_NEAR(WrapDegrees(headings[2] - headings[1]), 20.f, 1e-3f);
}

TEST_F(FireStaff, AFanOfFiveGathersUnseenForFourTenthsOfASecondThenLeavesAtOnce) {
    Game::PlayerEntity* hero = Hero(kHero);
    ASSERT_NE(hero, nullptr);
    // Level 4: five flames of radius 1.25 at 4 × 1.5 units a second.
    Skill30005View* view = Fire(4);
    ASSERT_NE(view, nullptr);
    const engine::Vec3 heroPos = hero->GetPlayerView()->Position();
    int frame = 0;
    int firstFrame = -1;
    // Steps frame by frame until the fifth flame is out, and gives up after 120 frames, two
    // seconds. The frame of the first flame is kept, so the wait before it does not count toward
    // the gathering time.
    while (view->ItemCount() < 5u && frame < 120) {
        Step(1.0 / 60.0);
        ++frame;
        if (view->ItemCount() == 0u)
            continue;
        if (firstFrame < 0)
            firstFrame = frame;
        // The fifth flame launches the whole fan, so the checks for a hidden, resting flame must
        // not run on this frame.
        if (view->ItemCount() == 5u)
            break;
        for (Skill30005ItemView* f : Flames(*view)) {
            EXPECT_FALSE(Drawn(*f));
            EXPECT_FLOAT_EQ(f->Speed(), 0.f);
            EXPECT_NEAR(f->Position().x, heroPos.x, 1e-4f);
            EXPECT_NEAR(f->Position().y, heroPos.y, 1e-4f);
        }
    }
    ASSERT_EQ(view->ItemCount(), 5u);
    // Five flames have four gaps of 0.1 s between them: 0.4 s, or 24 frames at 60 a second, give
    // or take one.
    EXPECT_NEAR(frame - firstFrame, 24, 1);
    for (Skill30005ItemView* f : Flames(*view)) {
        EXPECT_TRUE(Drawn(*f));
        EXPECT_FLOAT_EQ(f->Speed(), 6.f);
        EXPECT_FLOAT_EQ(f->Scale().x, 1.25f);
    }
    Step(0.25);
    std::vector<float> flown;
    for (Skill30005ItemView* f : Flames(*view))
        flown.push_back((f->Position() - heroPos).XY().Length());
    ASSERT_EQ(flown.size(), 5u);
    const auto [lo, hi] = std::minmax_element(flown.begin(), flown.end());
    // 0.25 s at 6 a second is 1.5 units, and 1.4 for a flame that starts a frame late, so a flame
    // still at 1 or less did not leave with the fan.
    EXPECT_GT(*lo, 1.f);
    // The flame made on the launch frame starts its flight with the next frame.
    EXPECT_LE(*hi - *lo, 6.f / 60.f + 1e-3f);
}

TEST_F(FireStaff, EachLevelTakesItsRow) {
    ASSERT_NE(Hero(kHero), nullptr);
    struct Row {
        int amount, minDamage, maxDamage;
        float cd, duration, speed, scope;
    };
    // FireStaffTable, speed × 1.5.
    const Row rows[] = {
        {3, 5, 8, 2.4f, 2.f, 6.f, 1.f},    {3, 7, 10, 2.4f, 2.f, 6.f, 1.f},   {5, 7, 10, 2.4f, 2.f, 6.f, 1.f},
        {5, 9, 13, 2.4f, 2.f, 6.f, 1.25f}, {7, 11, 15, 2.f, 2.f, 6.f, 1.25f},
    };
    for (int level = 1; level <= 5; ++level) {
        // Granting without a level raises the weapon by one each time, so the loop has to climb
        // from 1 without a gap; the next check holds it to that.
        Game::ActiveSkillModel* model = Grant(30005);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->LV(), level);
        auto* view = WeaponView<Skill30005View>(30005);
        ASSERT_NE(view, nullptr);
        const Row& r = rows[level - 1];
        // Adds the level to the message of a failure below, since five rows share the same lines.
        SCOPED_TRACE(level);
        EXPECT_EQ(view->Amount, r.amount);
        EXPECT_FLOAT_EQ(view->Cd, r.cd);
        EXPECT_FLOAT_EQ(view->Duration, r.duration);
        EXPECT_FLOAT_EQ(view->Speed(), r.speed);
        EXPECT_FLOAT_EQ(view->Scope, r.scope);
        EXPECT_NE(view->AudioId, 0);
        const auto [lo, hi] = skilltest::DamageRange(*model, 50);
        EXPECT_GE(lo, r.minDamage);
        EXPECT_LE(hi, r.maxDamage);
    }
}

TEST_F(FireStaff, AFlamePassesThroughMonstersWithTwoRollsEachAndEndsAtTheEdge) {
    ASSERT_NE(Hero(kHero), nullptr);
    Game::MonsterEntity* near = PlaceMonster(1021, {-4.f, 0.f, 0.f});
    Game::MonsterEntity* far = PlaceMonster(1021, {-6.f, 0.f, 0.f});
    ASSERT_TRUE(near && far);
    const int nearHp = near->GetMonsterModel()->Hp();
    const int farHp = far->GetMonsterModel()->Hp();
    Skill30005View* view = Fire();
    ASSERT_NE(view, nullptr);
    // Both stand on the middle flame's way; the side ones pass 1.4 units off.
    Step(1.6);
    for (Game::MonsterEntity* m : {near, far}) {
        const int lost = (m == near ? nearHp : farHp) - m->GetMonsterModel()->Hp();
        // Two rolls of 5..8 make 10 to 16. A flame spent on the near monster would leave the far
        // one unhurt, and a third roll on the same monster could push its loss past 16.
        EXPECT_GE(lost, 2 * 5);
        EXPECT_LE(lost, 2 * 8);
    }
    // Flames last 2 s and the next volley waits for 2.4 s, so these are the three of the first
    // fan: the hits took none away.
    ASSERT_EQ(view->ItemCount(), 3u);

    // The edges are placed only now, so that they cannot end a flame during the flight above.
    skilltest::ScreenEdges edges(injector);
    Game::ScreenRangeItemView* left = edges.Edge(Game::GlobalEnum::SkillTriggerDir::Left);
    ASSERT_NE(left, nullptr);
    Skill30005ItemView* flame = Flames(*view).front();
    // The contact is sent by hand instead of flying the flame there. It must end this flame alone
    // and leave the other two.
    flame->SendTriggerEnterEvent(flame, left);
    EXPECT_EQ(view->ItemCount(), 2u);
}

}  // namespace
