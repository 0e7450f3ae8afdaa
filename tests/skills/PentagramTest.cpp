#include <string>
#include <vector>

#include "SkillFixture.h"
#include "core/PlayOptions.h"
#include "engine/scene/SceneObject.h"
#include "skills/weapons/Skill30016.h"

namespace {

using skilltest::SkillWorld;
using Talent = Game::GlobalEnum::TalentType;

class Pentagram : public SkillWorld {
  protected:
    static constexpr int kId = 30016;
    Game::Skill30016View* View() { return WeaponView<Game::Skill30016View>(kId); }
    static int Hp(Game::MonsterEntity* m) { return m->GetMonsterModel()->Hp(); }
    int Kills() const {
        auto it = heroModel->SkillKills().find(kId);
        return it == heroModel->SkillKills().end() ? 0 : it->second;
    }
    long long DamageDone() const {
        auto it = heroModel->SkillDamage().find(kId);
        return it == heroModel->SkillDamage().end() ? 0 : it->second;
    }
};

TEST_F(Pentagram, LandsAFifthOfASecondAfterFiringOnEveryMonsterOnScreenAndNoneBeyond) {
    ASSERT_NE(Hero(), nullptr);
    std::vector<Game::MonsterEntity*> inside = {PlaceMonster(1041, {3.f, 1.f, 0.f}),
                                                PlaceMonster(1041, {-7.f, -3.f, 0.f}),
                                                PlaceMonster(1041, {0.5f, 4.f, 0.f})};
    // Beyond the right edge of the 19.2 × 10.8 screen round the hero.
    Game::MonsterEntity* outside = PlaceMonster(1041, {14.f, 0.f, 0.f});
    for (Game::MonsterEntity* m : inside)
        ASSERT_NE(m, nullptr);
    ASSERT_NE(outside, nullptr);
    timer->Update();  // the placing frames are not timer time: the delay counts from here
    ASSERT_NE(Grant(kId), nullptr);
    Game::Skill30016View* view = View();
    ASSERT_NE(view, nullptr);
    // The grant's frames took ~0.08 s: the blast is due but not there.
    EXPECT_TRUE(view->BlastPending());
    Step(0.05);
    EXPECT_EQ(view->Blast(), nullptr);
    for (Game::MonsterEntity* m : inside)
        EXPECT_EQ(Hp(m), 850);
    Step(0.15);
    EXPECT_FALSE(view->BlastPending());
    EXPECT_NE(view->Blast(), nullptr);
    for (Game::MonsterEntity* m : inside)
        EXPECT_EQ(Hp(m), 850 - 30);
    EXPECT_EQ(Hp(outside), 850);
    // One blast per volley: nothing more until the next.
    Step(1.0);
    for (Game::MonsterEntity* m : inside)
        EXPECT_EQ(Hp(m), 850 - 30);
}

TEST_F(Pentagram, AScreenFullOfMonstersThatAllDieHasEachHitOnceAndNoneSkipped) {
    ASSERT_NE(Hero(), nullptr);
    std::vector<Game::MonsterEntity*> grubs;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            grubs.push_back(PlaceMonster(1001, {-7.5f + 3.f * col, -3.5f + 3.f * row, 0.f}));
    for (Game::MonsterEntity* m : grubs)
        ASSERT_NE(m, nullptr);
    std::vector<int> deaths(grubs.size(), 0);
    // Whoever listens to a death may clear the body at once and look at the screen again (a wave
    // check, a drop effect): the on-screen list changes under the blast while it is striking.
    for (size_t i = 0; i < grubs.size(); ++i) {
        const int guid = grubs[i]->Guid();
        grubs[i]->GetMonsterModel()->OnModelDieEvent.Add([this, &deaths, i, guid] {
            ++deaths[i];
            entities->RemoveEntity(guid, true);
            (void)entities->GetInScreenEntity<Game::MonsterEntity>();
        });
    }
    ASSERT_NE(Grant(kId), nullptr);
    Step(0.3);
    EXPECT_EQ(Kills(), static_cast<int>(grubs.size()));
    // Each grub's 6 life once: a monster struck twice or a blow meant for a skipped one shows here.
    EXPECT_EQ(DamageDone(), 6LL * static_cast<long long>(grubs.size()));
    for (size_t i = 0; i < deaths.size(); ++i)
        EXPECT_EQ(deaths[i], 1) << "grub " << i;
}

// The screen-wide flash is left out for players who asked for less flashing; the blast hits the same.
TEST_F(Pentagram, ReducedFlashingHidesTheScreenFlashAndKeepsTheDamage) {
    ASSERT_NE(Hero(), nullptr);
    Game::PlayOptions(&h.GetEngine().GetSettings()).Set(Game::PlayOptions::Option::ReduceFlashing, true);
    Game::MonsterEntity* m = PlaceMonster(1041, {3.f, 1.f, 0.f});
    ASSERT_NE(m, nullptr);
    timer->Update();
    ASSERT_NE(Grant(kId), nullptr);
    Game::Skill30016View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.2);
    Game::Skill30016ItemView* blast = view->Blast();
    ASSERT_NE(blast, nullptr);
    engine::SceneObject* flash = blast->GetObject().FindChild("Flash");
    engine::SceneObject* ring = blast->GetObject().FindChild("Ring");
    ASSERT_TRUE(flash && ring);
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_EQ(Hp(m), 850 - 30);
}

TEST_F(Pentagram, WithNoMonsterOnScreenTheBlastOnlyPlaysAndGoesHomeWhenItEnds) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(kId), nullptr);
    Game::Skill30016View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.2);
    ASSERT_NE(view->Blast(), nullptr);
    EXPECT_EQ(view->ItemCount(), 1u);
    EXPECT_EQ(DamageDone(), 0);
    // Duration 0: the cycle never clears it, its particles do.
    Step(2.0);
    EXPECT_EQ(view->Blast(), nullptr);
    EXPECT_EQ(view->ItemCount(), 0u);
}

TEST_F(Pentagram, DisposingTheWeaponReturnsTheBlastAndCancelsOneStillDue) {
    ASSERT_NE(Hero(), nullptr);
    Game::MonsterEntity* elite = PlaceMonster(1041, {2.f, 0.f, 0.f});
    ASSERT_NE(elite, nullptr);
    ASSERT_NE(Grant(kId), nullptr);
    Game::Skill30016View* view = View();
    ASSERT_NE(view, nullptr);
    Step(0.2);
    ASSERT_NE(view->Blast(), nullptr);
    view->DisposeAllItems();
    EXPECT_EQ(view->Blast(), nullptr);
    EXPECT_EQ(view->ItemCount(), 0u);
    // The next volley is due; the weapon goes before it lands.
    view->ExcuteSkill();
    ASSERT_TRUE(view->BlastPending());
    entities->RemoveEntity(heroModel->GetSkillModel(kId)->Guid(), true);
    Step(0.5);
    EXPECT_EQ(Hp(elite), 850 - 30);
}

struct PentagramLevel {
    int level;
    int damage;
    float cd;
};

class PentagramLevels : public Pentagram, public ::testing::WithParamInterface<PentagramLevel> {};

TEST_P(PentagramLevels, TheRowsDamageAsItStandsOnEveryMonsterAndTheRowsCd) {
    const PentagramLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    // An attack talent must not touch the blast.
    heroModel->AddPassiveSkillFactor(Talent::AddAtk, 0.5f);
    Game::MonsterEntity* a = PlaceMonster(1041, {3.f, 0.f, 0.f});
    Game::MonsterEntity* b = PlaceMonster(1041, {-3.f, 2.f, 0.f});
    ASSERT_TRUE(a && b);
    Game::ActiveSkillModel* model = Grant(kId, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    EXPECT_EQ(model->Damage(), c.damage);
    EXPECT_EQ(model->Damage(), c.damage);
    ASSERT_NE(model->GetRelationInfo(c.level), nullptr);
    EXPECT_EQ(model->GetRelationInfo(c.level)->Damage, c.damage);
    Game::Skill30016View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->Cd, c.cd);
    EXPECT_FLOAT_EQ(view->Duration, 0.f);
    EXPECT_EQ(view->MaxLevel, 5);
    EXPECT_EQ(view->AudioId, 0);
    Step(0.2);
    EXPECT_EQ(Hp(a), 850 - c.damage);
    EXPECT_EQ(Hp(b), 850 - c.damage);
    // Nothing again until the row's cool-down comes round.
    Step(c.cd - 0.5f);
    EXPECT_EQ(Hp(a), 850 - c.damage);
    Step(0.8);
    EXPECT_EQ(Hp(a), 850 - 2 * c.damage);
}

INSTANTIATE_TEST_SUITE_P(Rows, PentagramLevels,
                         ::testing::Values(PentagramLevel{1, 30, 30.f}, PentagramLevel{2, 45, 28.f},
                                           PentagramLevel{3, 60, 26.f}, PentagramLevel{4, 80, 24.f},
                                           PentagramLevel{5, 100, 20.f}),
                         [](const ::testing::TestParamInfo<PentagramLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
