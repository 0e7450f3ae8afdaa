#include <cmath>
#include <map>

#include "ScreenEdges.h"
#include "SkillFixture.h"
#include "skills/weapons/Skill30012.h"
#include "ui/motion/ViewHelp.h"

namespace {

using skilltest::SkillWorld;

class Bone : public SkillWorld {
  protected:
    Game::Skill30012View* View() { return WeaponView<Game::Skill30012View>(30012); }
    // Degrees between two headings, folded into 0..180.
    static float AngleGap(float a, float b) {
        float d = std::fmod(std::fabs(a - b), 360.f);
        return d > 180.f ? 360.f - d : d;
    }
};

TEST_F(Bone, FirstVolleyHitsAMonsterTwiceAndFliesOnUntilItsDuration) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* elite = PlaceMonster(1041, {3.f, 0.f, 0.f});
    ASSERT_NE(elite, nullptr);
    const int hp = elite->GetMonsterModel()->Hp();
    ASSERT_NE(Grant(30012), nullptr);
    Game::Skill30012View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.1);
    EXPECT_EQ(view->ItemCount(), 1u);
    Step(0.5);
    // Two rolls of 5..7 (the hero's 10 % attack leaves both ends whole).
    EXPECT_GE(Lost(elite, hp), 10);
    EXPECT_LE(Lost(elite, hp), 14);
    // No pierce limit: the bone is still out.
    EXPECT_EQ(view->ItemCount(), 1u);
    // Duration 2 s takes it back; the cool-down of 3 s has not come round.
    Step(1.5);
    EXPECT_EQ(view->ItemCount(), 0u);
}

TEST_F(Bone, AfterAHitItTurnsTowardAMonsterOnScreen) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* first = PlaceMonster(1041, {3.f, 0.f, 0.f});
    ASSERT_NE(first, nullptr);
    const int firstHp = first->GetMonsterModel()->Hp();
    ASSERT_NE(Grant(30012), nullptr);
    Game::Skill30012View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.1);
    ASSERT_EQ(view->ItemCount(), 1u);
    // Moved off the bone's line so that the bone only grazes its body (which sits 0.56 above its
    // feet): a bone that flew on unturned would head toward neither monster.
    first->SetPosition({3.f, -1.2f, 0.f});
    // Placed once the bone is on its way to the first: only the ricochet can find it.
    Game::MonsterEntity* second = PlaceMonster(1041, {2.f, 4.f, 0.f});
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Lost(first, firstHp), 0);
    const int secondHp = second->GetMonsterModel()->Hp();
    for (int i = 0; i < 60 && Lost(first, firstHp) == 0; ++i)
        Step(1.0 / 60.0);
    ASSERT_GT(Lost(first, firstHp), 0);
    ASSERT_EQ(view->Bones().size(), 1u);
    Game::Skill30012ItemView* bone = view->Bones().front();
    const engine::Vec3 at = bone->Position();
    const float heading = bone->GetTransform().localEulerAngles.z;
    const float towardFirst = Game::ViewHelp::Heading(at, first->View()->Position());
    const float towardSecond = Game::ViewHelp::Heading(at, second->View()->Position());
    ASSERT_GT(AngleGap(towardFirst, towardSecond), 30.f);
    const bool aimsAtSecond = AngleGap(heading, towardSecond) < 3.f;
    EXPECT_TRUE(aimsAtSecond || AngleGap(heading, towardFirst) < 3.f) << "heading " << heading;
    Step(0.8);
    if (aimsAtSecond) {
        EXPECT_GE(Lost(second, secondHp), 10);
        EXPECT_LE(Lost(second, secondHp), 14);
    } else {
        EXPECT_EQ(Lost(second, secondHp), 0);
    }
}

TEST_F(Bone, TheScreenEdgeTakesItBackBeforeItsDuration) {
    ASSERT_NE(Hero(), nullptr);
    skilltest::ScreenEdges edges(injector);
    ASSERT_TRUE(edges.Placed());
    ASSERT_NE(Grant(30012), nullptr);
    Game::Skill30012View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.1);
    ASSERT_EQ(view->ItemCount(), 1u);
    // No monster: it flies at a screen point and on; 7.5 units a second reach any edge within 1.6 s.
    Step(1.7);
    EXPECT_EQ(view->ItemCount(), 0u);
}

TEST_F(Bone, AKillFromBothRollsOfOneContactPaysOnce) {
    ASSERT_NE(Hero(), nullptr);
    // A grub of 6 life: either roll may kill it, the second lands on a dead monster in the same step.
    Game::MonsterEntity* grub = PlaceMonster(1001, {2.f, 0.f, 0.f});
    ASSERT_NE(grub, nullptr);
    const int dropId = 1;
    const float always = 1.f;
    grub->GetMonsterModel()->ChangeDrop(std::span<const int>(&dropId, 1), std::span<const float>(&always, 1),
                                        0);
    ASSERT_TRUE(grub->GetMonsterModel()->IsDrop());
    int drops = 0;
    Game::EventHandle dropHandle =
        Game::MonsterEntity::DropEvent.Subscribe([&drops](int, engine::Vec3) { ++drops; });
    ASSERT_NE(Grant(30012), nullptr);
    Step(1.0);
    EXPECT_EQ(heroModel->KillMonsterCount(), 1);
    EXPECT_EQ(heroModel->SkillKills(), (std::map<int, int>{{30012, 1}}));
    EXPECT_EQ(drops, 1);
}

struct BoneLevel {
    int level;
    int amount;
    float cd;
    float duration;
    float speed;  // row speed x 1.5
    int lowest;   // row damage x 1.1 (the hero's attack), cut toward zero
    int highest;
};

class BoneLevels : public Bone, public ::testing::WithParamInterface<BoneLevel> {};

TEST_P(BoneLevels, TheViewTakesTheRowAndRollsItsRange) {
    const BoneLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* model = Grant(30012, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    Game::Skill30012View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Amount, c.amount);
    EXPECT_FLOAT_EQ(view->Cd, c.cd);
    EXPECT_FLOAT_EQ(view->Duration, c.duration);
    EXPECT_FLOAT_EQ(view->Speed(), c.speed);
    const auto [lo, hi] = skilltest::DamageRange(*model, 400);
    EXPECT_EQ(lo, c.lowest);
    EXPECT_EQ(hi, c.highest);
    // The whole volley leaves, one bone per 0.1 s.
    Step(0.1 * c.amount + 0.05);
    EXPECT_EQ(view->ItemCount(), static_cast<size_t>(c.amount));
}

INSTANTIATE_TEST_SUITE_P(Rows, BoneLevels,
                         ::testing::Values(BoneLevel{1, 1, 3.f, 2.f, 7.5f, 5, 7},
                                           BoneLevel{2, 1, 3.f, 2.f, 7.5f, 6, 9},
                                           BoneLevel{3, 2, 3.f, 2.f, 7.5f, 6, 9},
                                           BoneLevel{4, 2, 3.f, 2.5f, 8.25f, 8, 12},
                                           BoneLevel{5, 3, 2.8f, 2.5f, 8.25f, 8, 12}),
                         [](const ::testing::TestParamInfo<BoneLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
