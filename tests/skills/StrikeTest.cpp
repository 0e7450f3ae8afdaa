/*
 * Checks the weapon with id 30006, whose volleys drop bolts on monsters, by placing monsters by
 * hand and comparing their life before and after. Lives takes a snapshot, Grant starts the weapon,
 * Step lets time pass, and Struck counts who lost life and checks that each loss fits a single
 * roll. The snapshot has to be taken before Grant, because Grant already runs frames. The
 * parameterised fixture repeats the volley check for levels 1 to 5 with each level's expected
 * values.
 */
#include <map>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "skills/weapons/Skill30006.h"
#include "world/EntityMgr.h"

namespace {

using skilltest::SkillWorld;

class Strike : public SkillWorld {
  protected:
    Game::Skill30006View* View() { return WeaponView<Game::Skill30006View>(30006); }

    // Elites (850 life) spread over the screen, well apart.
    std::vector<Game::MonsterEntity*> PlaceElites(int count) {
        // There are six places, so count may be at most 6. An entry is null when its monster could
        // not be made, which callers check before reading lives.
        static const engine::Vec3 spots[] = {{-6.f, 3.f, 0.f}, {-3.f, -3.f, 0.f}, {0.f, 3.5f, 0.f},
                                             {3.f, -3.f, 0.f}, {6.f, 3.f, 0.f},   {6.f, -3.5f, 0.f}};
        std::vector<Game::MonsterEntity*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(PlaceMonster(1041, spots[i]));
        return out;
    }
    static std::vector<int> Lives(const std::vector<Game::MonsterEntity*>& ms) {
        std::vector<int> out;
        for (auto* m : ms)
            out.push_back(m->GetMonsterModel()->Hp());
        return out;
    }
    // How many monsters lost life since `before`; each loss must be one roll in [lo, hi].
    static int Struck(const std::vector<Game::MonsterEntity*>& ms, const std::vector<int>& before, int lo,
                      int hi) {
        int struck = 0;
        for (size_t i = 0; i < ms.size(); ++i) {
            // The upper bound also catches two blows on one monster: with rolls of 15 to 22, two
            // of them take at least 30. Monsters that lost nothing are left out of the count.
            const int lost = before[i] - ms[i]->GetMonsterModel()->Hp();
            if (lost == 0)
                continue;
            ++struck;
            EXPECT_GE(lost, lo) << "monster " << i;
            EXPECT_LE(lost, hi) << "monster " << i;
        }
        return struck;
    }
};

TEST_F(Strike, EachStrikeOfAVolleyFallsOnAnotherMonsterWithOneRoll) {
    ASSERT_NE(Hero(), nullptr);
    auto elites = PlaceElites(5);
    for (auto* m : elites)
        ASSERT_NE(m, nullptr);
    // Entries pair up with the monsters by index, so the same list has to be passed to Struck
    // later.
    const std::vector<int> before = Lives(elites);
    ASSERT_NE(Grant(30006), nullptr);
    // Level 1: two strikes of 14..20 x 1.1, the volley again only after 2 s.
    Step(1.0);
    EXPECT_EQ(Struck(elites, before, 15, 22), 2);
}

TEST_F(Strike, FewerMonstersThanStrikesAreStruckOnceEach) {
    ASSERT_NE(Hero(), nullptr);
    // A level 1 volley has two strikes but finds one target here. The second must not fall on the
    // same elite, or its loss would go beyond 22.
    auto elites = PlaceElites(1);
    ASSERT_NE(elites[0], nullptr);
    const std::vector<int> before = Lives(elites);
    ASSERT_NE(Grant(30006), nullptr);
    Step(1.0);
    EXPECT_EQ(Struck(elites, before, 15, 22), 1);
}

TEST_F(Strike, NothingFallsWithoutAMonster) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30006), nullptr);
    Game::Skill30006View* view = View();
    ASSERT_NE(view, nullptr);
    // Looking after every frame catches a bolt that would come and go within the second, which one
    // check at the end would miss.
    for (int i = 0; i < 60; ++i) {
        Step(1.0 / 60.0);
        ASSERT_EQ(view->ItemCount(), 0u);
    }
    EXPECT_TRUE(heroModel->SkillDamage().empty());
}

TEST_F(Strike, ItNeverKnocksBackAndTheBoltGoesWithItsParticles) {
    ASSERT_NE(Hero(), nullptr);
    // An ordinary monster: elites wear armour against knock-back, which would hide a push.
    std::vector<Game::MonsterEntity*> elites{PlaceMonster(1013, {3.f, -3.f, 0.f})};
    ASSERT_NE(elites[0], nullptr);
    // The monster has no target and does not walk, so any later change of position would have to
    // come from the strike.
    const engine::Vec3 at = elites[0]->GetMonsterView()->Position();
    ASSERT_NE(Grant(30006), nullptr);
    Game::Skill30006View* view = View();
    ASSERT_NE(view, nullptr);
    // Even a weapon row that knocks back must not make the strike push.
    view->RepelType = true;
    ASSERT_TRUE(WaitForItems(*view, 1));
    auto items = view->LiveItemsOf<Game::Skill30006ItemView>();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0]->Position().x, at.x, 1e-4f);
    EXPECT_NEAR(items[0]->Position().y, at.y, 1e-4f);
    // The bolt has to be gone after 0.6 s, well inside the 2 s before the next volley, so no new
    // bolt can confuse the count.
    Step(0.6);
    EXPECT_EQ(view->ItemCount(), 0u);
    const engine::Vec3 now = elites[0]->GetMonsterView()->Position();
    EXPECT_NEAR(now.x, at.x, 1e-3f);
    EXPECT_NEAR(now.y, at.y, 1e-3f);
    // Damage was recorded, so the monster kept its place although it was hit, not because the
    // strike missed.
    EXPECT_EQ(heroModel->SkillDamage().size(), 1u);
}

TEST_F(Strike, AMonsterGoneBeforeItsBoltArrivesIsNotStruck) {
    ASSERT_NE(Hero(), nullptr);
    auto elites = PlaceElites(1);
    Game::MonsterEntity* elite = elites[0];
    ASSERT_NE(elite, nullptr);
    ASSERT_NE(Grant(30006), nullptr);
    Game::Skill30006View* view = View();
    ASSERT_NE(view, nullptr);
    // Frame by frame until the first strike has picked its monster: the bolt's template is still loading.
    const size_t queued = view->PendingSpawns();
    ASSERT_GT(queued, 0u);
    // A falling queue count shows that a strike has been taken up, while an item count of zero
    // shows that its bolt is not there yet. The monster has to be removed between those two
    // moments.
    for (int i = 0; i < 30 && view->PendingSpawns() == queued; ++i)
        h.RunFrames(1);
    ASSERT_LT(view->PendingSpawns(), queued);
    ASSERT_EQ(view->ItemCount(), 0u) << "the bolt arrived in the same frame; nothing to test";
    entities->RemoveEntity(elite->Guid(), true);
    // No bolt is drawn where it stood, and no one takes its blow.
    for (int i = 0; i < 60; ++i) {
        Step(1.0 / 60.0);
        ASSERT_EQ(view->ItemCount(), 0u);
    }
    EXPECT_TRUE(heroModel->SkillDamage().empty());
}

// One level's expected values. The scope is compared with the view and also with the scale of the
// bolt on the field.
struct StrikeLevel {
    int level;
    float cd;
    int amount;
    float scope;
    // The row's damage x 1.1 (the hero's attack), cut toward zero.
    int damageMin;
    int damageMax;
};

// Strike already derives from the framework's test class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class StrikeLevels : public Strike, public ::testing::WithParamInterface<StrikeLevel> {};

TEST_P(StrikeLevels, AVolleyStrikesAmountMonstersAtTheRowsReach) {
    const StrikeLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    // Six elites are one more than the largest volley of five, so the number struck is limited by
    // the weapon and not by a lack of targets.
    auto elites = PlaceElites(6);
    for (auto* m : elites)
        ASSERT_NE(m, nullptr);
    const std::vector<int> before = Lives(elites);
    Game::ActiveSkillModel* model = Grant(30006, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    Game::Skill30006View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->Cd, c.cd);
    EXPECT_EQ(view->Amount, c.amount);
    EXPECT_FLOAT_EQ(view->Scope, c.scope);
    EXPECT_FLOAT_EQ(view->Speed(), 0.f);
    EXPECT_EQ(view->AudioId, 620018);
    // Both ends must be met exactly, so 400 rolls are taken for a span of at most 12 values (26 to
    // 37). The fixture seeds the random generator, which keeps the outcome repeatable.
    EXPECT_EQ(skilltest::DamageRange(*model, 400), std::make_pair(c.damageMin, c.damageMax));
    ASSERT_TRUE(WaitForItems(*view, 1));
    EXPECT_FLOAT_EQ(view->LiveItemsOf<Game::Skill30006ItemView>()[0]->Scale().x, c.scope);
    // The whole volley has landed (0.1 s apart) before the next one at 1.8 s or later.
    Step(0.8);
    // The largest volley has five strikes 0.1 s apart, so its last one starts about 0.4 s after
    // the first and fits in the 0.8 s waited.
    EXPECT_EQ(Struck(elites, before, c.damageMin, c.damageMax), c.amount);
}

INSTANTIATE_TEST_SUITE_P(Rows, StrikeLevels,
                         ::testing::Values(StrikeLevel{1, 2.f, 2, 1.f, 15, 22},
                                           StrikeLevel{2, 2.f, 3, 1.f, 15, 22},
                                           StrikeLevel{3, 2.f, 3, 1.f, 19, 28},
                                           StrikeLevel{4, 1.8f, 4, 1.2f, 19, 28},
                                           StrikeLevel{5, 1.8f, 5, 1.4f, 26, 37}),
                         [](const ::testing::TestParamInfo<StrikeLevel>& info) {
                             // Names the cases Level1 to Level5, so a failure shows its level. The
                             // framework requires these suffixes to be unique and free of spaces.
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
