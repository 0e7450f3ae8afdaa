/*
 * Tests how the hero model keeps its skills: granting, raising, the limit of six weapons, bag
 * payments, and how factors reach a weapon's figures. The fixture listens to the grant, level-up
 * and refresh events, and the tests compare what it recorded with the state of the models. No
 * default skill is added in the setup, so each test begins with an empty roster and grants what it
 * needs.
 */
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "skills/weapons/Skill30002.h"

namespace {

using Game::GlobalEnum;
using TalentType = Game::GlobalEnum::TalentType;

// Records grants and level-ups as model pointers in the order they arrive, and counts refreshes.
// The handles are declared after the lists and the counter, so they are destroyed before the data
// their callbacks write to.
class Roster : public skilltest::SkillWorld {
  protected:
    // The hero comes first because the subscriptions below go through its model.
    void SetUp() override {
        ASSERT_NE(Hero(), nullptr);
        added_ = heroModel->OnAddSkillEvent.Subscribe([this](Game::Model* m) { added.push_back(m); });
        raised_ = heroModel->OnSkillLevelUpEvent.Subscribe([this](Game::Model* m) { raised.push_back(m); });
        refresh_ = Game::EventManager::SkillRefreshEvent.Subscribe([this] { ++refreshes; });
    }
    std::vector<Game::Model*> added;
    std::vector<Game::Model*> raised;
    int refreshes = 0;

  private:
    Game::EventHandle added_, raised_, refresh_;
};

TEST_F(Roster, AWeaponIsGrantedOnceAndRaisedToItsTableEndThenLogsAtTheTop) {
    heroModel->AddSkill(30002);
    auto* wand = dynamic_cast<Game::ActiveSkillModel*>(heroModel->GetSkillModel(30002));
    ASSERT_NE(wand, nullptr);
    // A first AddSkill reports through the grant event alone and starts the skill at level 1.
    EXPECT_EQ(added, (std::vector<Game::Model*>{wand}));
    EXPECT_EQ(wand->LV(), 1);
    EXPECT_EQ(wand->MaxLv(), 5);  // WandTable has five rows
    // Hero 2002's own weapon is the wand: it becomes the default weapon.
    EXPECT_EQ(heroModel->DefaultSkillModel(), wand);
    // Four calls take the wand from 1 to 5, with one level-up event each; the grant is not among
    // them.
    for (int i = 0; i < 4; ++i)
        heroModel->AddSkill(30002);
    EXPECT_EQ(wand->LV(), 5);
    EXPECT_EQ(raised.size(), 4u);
    // Emptied so that the message checked below can only come from the next call.
    h.log.Clear();
    heroModel->AddSkill(30002);
    EXPECT_EQ(wand->LV(), 5);
    EXPECT_EQ(raised.size(), 4u) << "no event at the top";
    EXPECT_TRUE(h.log.Contains("技能:" + std::to_string(wand->Guid()) + "达到最大等级5级!"));
}

TEST_F(Roster, UnknownIdsLogAndASeventhWeaponIsIgnored) {
    // An id without a row in the skill table is logged and leaves the roster empty.
    heroModel->AddSkill(99999);
    EXPECT_TRUE(h.log.Contains("技能表找不到此技能id：99999"));
    EXPECT_TRUE(heroModel->Skills().empty());
    for (int id : {30002, 30003, 30004, 30005, 30011, 30012})
        heroModel->AddSkill(id);
    ASSERT_EQ(heroModel->ActiveSkills().size(), 6u);
    heroModel->AddSkill(30013);
    EXPECT_EQ(heroModel->ActiveSkills().size(), 6u);
    EXPECT_FALSE(heroModel->ContainSkill(30013));
    // The refused seventh weapon raised no grant event, so listeners never hear of it.
    EXPECT_EQ(added.size(), 6u);
}

TEST_F(Roster, PassivesAddTheirLevelsToTheFactorAndTellTheWeapons) {
    // Later values are compared with this start, which need not be zero.
    const float base = heroModel->GetPassiveFactor(TalentType::AddCD);
    heroModel->AddSkill(40005);  // cool-down: -0.06 a level
    ASSERT_TRUE(heroModel->ContainSkill(40005));
    EXPECT_NEAR(heroModel->GetPassiveFactor(TalentType::AddCD), base - 0.06f, 1e-5f);
    // The refresh is sent for the grant as well as for the later raise, so weapons can pick up the
    // changed factor both times.
    EXPECT_EQ(refreshes, 1);
    heroModel->AddSkill(40005);
    EXPECT_NEAR(heroModel->GetPassiveFactor(TalentType::AddCD), base - 0.12f, 1e-5f);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(heroModel->GetSkillModel(40005)->LV(), 2);
    // The amount passive has two levels only.
    heroModel->AddSkill(40009);
    // The second call reaches the top and the third changes nothing, so the factor stays at 2
    // instead of growing to 3.
    heroModel->AddSkill(40009);
    heroModel->AddSkill(40009);
    EXPECT_EQ(heroModel->GetSkillModel(40009)->LV(), 2);
    EXPECT_NEAR(heroModel->GetPassiveFactor(TalentType::AddAmount), 2.f, 1e-5f);
}

TEST_F(Roster, BagsPayTheNumOfTheirOfferAndNothingWithoutOne) {
    // Opens a gap below the life limit; at full life the later gain of 4 would not show.
    heroModel->Change(-10);
    const int hp = heroModel->Hp();
    const int coins = heroModel->Coin();
    // No offer has been rolled, so there is no record to take an amount from, and both bags pay
    // nothing.
    heroModel->AddSkill(Game::PlayerModel::MoneyBagId);
    heroModel->AddSkill(Game::PlayerModel::HpBagId);
    EXPECT_EQ(heroModel->Coin(), coins);
    EXPECT_EQ(heroModel->Hp(), hp);
    // Puts the records in by hand in place of a roll. The last argument is the amount that
    // AddSkill pays out.
    heroModel->SkillInfos().emplace_back(Game::PlayerModel::MoneyBagId, "", "", "", 50);
    heroModel->SkillInfos().emplace_back(Game::PlayerModel::HpBagId, "", "", "", 4);
    heroModel->AddSkill(Game::PlayerModel::MoneyBagId);
    heroModel->AddSkill(Game::PlayerModel::HpBagId);
    EXPECT_EQ(heroModel->Coin(), coins + 50);
    EXPECT_EQ(heroModel->Hp(), hp + 4);
    EXPECT_TRUE(heroModel->Skills().empty()) << "bags are not skills";
}

TEST_F(Roster, PreBattleBonusesReachOnlyTheDefaultWeaponAndReadItsRowAmount) {
    heroModel->AddSkill(30002);  // the hero's own weapon
    heroModel->AddSkill(30003);
    auto* wand = dynamic_cast<Game::ActiveSkillModel*>(heroModel->GetSkillModel(30002));
    auto* track = dynamic_cast<Game::ActiveSkillModel*>(heroModel->GetSkillModel(30003));
    ASSERT_TRUE(wand && track);
    // Both weapons are held by now, so the difference comes from one being the default: 30003
    // keeps its single shot.
    heroModel->AddPreSkillFactors(TalentType::AddAmount, 2.f);
    // Row Amount 1 + factor (1 + 2) - 1: asking the count asks the factor, which reads the row's count.
    EXPECT_EQ(wand->Amount(), 3);
    EXPECT_EQ(track->Amount(), 1);
}

TEST_F(Roster, AttributesFollowTheFactorFormulas) {
    heroModel->AddSkill(30002);
    auto* wand = dynamic_cast<Game::ActiveSkillModel*>(heroModel->GetSkillModel(30002));
    ASSERT_NE(wand, nullptr);
    heroModel->AddPassiveSkillFactor(TalentType::AddAtk, 1.f);
    heroModel->AddPassiveSkillFactor(TalentType::AddCD, -0.5f);
    heroModel->AddPassiveSkillFactor(TalentType::AddBallisticsSpeed, 1.f);
    // Damage 5..8 doubled; CD 1.2 halved; speed 6 × 2 × 1.5.
    for (int i = 0; i < 40; ++i) {
        // Each call may draw a different base from 5 to 8. Doubling gives 10, 12, 14 or 16, so an
        // odd result would mean that the factor was not applied to a whole base value.
        const int d = wand->Damage();
        EXPECT_TRUE(d >= 10 && d <= 16 && d % 2 == 0) << d;
    }
    EXPECT_FLOAT_EQ(wand->CD(), 0.6f);
    EXPECT_FLOAT_EQ(wand->Speed(), 18.f);
    // A cool-down factor below zero never makes the cool-down negative.
    heroModel->AddPassiveSkillFactor(TalentType::AddCD, -1.f);
    EXPECT_FLOAT_EQ(wand->CD(), 0.f);
    // Rows can be read for levels not yet reached: the wand is at level 1 here. Level 6 lies past
    // its five rows and gives null.
    const Game::RelationInfo* info = wand->GetRelationInfo(5);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Amount, 3);
    EXPECT_EQ(info->Penetrate, 2);
    EXPECT_EQ(wand->GetRelationInfo(6), nullptr);
}

}  // namespace
