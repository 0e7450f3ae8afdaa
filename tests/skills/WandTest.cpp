#include <cmath>
#include <map>

#include "SkillFixture.h"
#include "skills/weapons/Skill30002.h"

namespace {

using skilltest::SkillWorld;

class Wand : public SkillWorld {};

TEST_F(Wand, FiresAtOnceAtTheNearestMonsterWithTwoRollsPerContact) {
    ASSERT_NE(Hero(), nullptr);
    // An elite (150 life) survives a bolt, so the loss can be read.
    Game::MonsterEntity* far = PlaceMonster(1021, {-4.f, 0.f, 0.f});
    Game::MonsterEntity* near = PlaceMonster(1021, {2.f, 0.f, 0.f});
    ASSERT_TRUE(far && near);
    const int nearHp = near->GetMonsterModel()->Hp();
    const int farHp = far->GetMonsterModel()->Hp();
    Game::ActiveSkillModel* wand = Grant(30002);
    ASSERT_NE(wand, nullptr);
    auto* view = WeaponView<Game::Skill30002View>(30002);
    ASSERT_NE(view, nullptr);
    // Level 1: one bolt a volley, 1.2 s apart, at 6 × 1.5 units a second.
    EXPECT_EQ(view->Amount, 1);
    EXPECT_FLOAT_EQ(view->Cd, 1.2f);
    EXPECT_FLOAT_EQ(view->Speed(), 9.f);
    Step(0.1);
    EXPECT_EQ(view->ItemCount(), 1u);
    Step(0.5);
    // Penetrate 0: the bolt ends on the first monster, after two rolls of 5..8.
    const int lost = nearHp - near->GetMonsterModel()->Hp();
    EXPECT_GE(lost, 10);
    EXPECT_LE(lost, 16);
    EXPECT_EQ(far->GetMonsterModel()->Hp(), farHp);
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_EQ(heroModel->SkillDamage(), (std::map<int, long long>{{30002, lost}}));
}

TEST_F(Wand, AKillCountsOnceForTheHeroAndTheWand) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* grub = PlaceMonster(1001, {2.f, 0.f, 0.f});
    ASSERT_NE(grub, nullptr);
    const int life = grub->GetMonsterModel()->Hp();
    ASSERT_NE(Grant(30002), nullptr);
    Step(0.6);
    EXPECT_EQ(heroModel->KillMonsterCount(), 1);
    EXPECT_EQ(heroModel->SkillKills(), (std::map<int, int>{{30002, 1}}));
    // The blow that kills counts only the life that was left, not the whole roll.
    EXPECT_EQ(heroModel->SkillDamage(), (std::map<int, long long>{{30002, life}}));
}

TEST_F(Wand, LevelsChangeTheVolleyOnTheSpot) {
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* wand = Grant(30002, 5);
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ(wand->LV(), 5);
    EXPECT_TRUE(wand->IsMaxLv());
    auto* view = WeaponView<Game::Skill30002View>(30002);
    ASSERT_NE(view, nullptr);
    const auto* row = tables->GetTableById<Game::WandTableTable>(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(view->Amount, row->Amount);
    EXPECT_EQ(view->Penetrate, row->Penetrate);
    EXPECT_FLOAT_EQ(view->Cd, row->CD);
    // A sixth grant changes nothing: the level stays at its table's end.
    heroModel->AddSkill(30002);
    EXPECT_EQ(wand->LV(), 5);
}

}  // namespace
