#include <string>

#include "SkillFixture.h"
#include "skills/weapons/Skill30018.h"

namespace {

using skilltest::SkillWorld;
using Talent = Game::GlobalEnum::TalentType;

class Shield : public SkillWorld {
  protected:
    static constexpr int kId = 30018;
    Game::Skill30018View* View() { return WeaponView<Game::Skill30018View>(kId); }
    // A hit of 10 on the hero; the life it cost.
    int Hit() {
        const int before = heroModel->Hp();
        heroModel->Change(-10);
        return before - heroModel->Hp();
    }
    // The hero's life back to full, so that hits keep landing.
    void Heal() { heroModel->Change(1000); }
    // Steps until `t` seconds after the grant's fire (the grant's own frames count ~0.08 s).
    void StepTo(double t) {
        Step(t - clock_);
        clock_ = t;
    }
    double clock_ = 5.0 / 60.0;
};

TEST_F(Shield, ProtectsSixSecondsFromAttachThenLeavesTheHeroOpenUntilTheTwentiethSecond) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(kId), nullptr);
    Game::Skill30018View* view = View();
    ASSERT_NE(view, nullptr);
    StepTo(0.25);
    ASSERT_EQ(view->ItemCount(), 1u);
    EXPECT_TRUE(view->Shielding());
    // The wreath sits on the hero and rides with the weapon.
    Game::TriggerView* wreath = view->LiveItems().front();
    EXPECT_EQ(wreath->GetTransform().Parent(), &view->GetTransform());
    EXPECT_NEAR(wreath->Position().x, view->Target()->Position().x, 1e-4);
    EXPECT_NEAR(wreath->Position().y, view->Target()->Position().y, 1e-4);
    EXPECT_EQ(Hit(), 0);
    StepTo(5.9);
    EXPECT_EQ(Hit(), 0);
    StepTo(6.1);
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_FALSE(view->Shielding());
    EXPECT_EQ(heroModel->HurtBlocks(), 0);
    EXPECT_GT(Hit(), 0);
    Heal();
    StepTo(19.9);
    EXPECT_GT(Hit(), 0);
    Heal();
    StepTo(20.3);
    EXPECT_EQ(view->ItemCount(), 1u);
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(heroModel->HurtBlocks(), 1);
}

TEST_F(Shield, TheShieldEndingWhileAnotherSourceProtectsLeavesTheHeroProtected) {
    Game::PlayerEntity* hero = Hero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(Grant(kId), nullptr);
    Game::Skill30018View* view = View();
    ASSERT_NE(view, nullptr);
    StepTo(0.25);
    ASSERT_TRUE(view->Shielding());
    // A second source comes up under the shield (the tutorial), and the debug flag too.
    Game::HurtBlock tutorial = heroModel->BlockHurt();
    EXPECT_EQ(heroModel->HurtBlocks(), 2);
    StepTo(6.1);
    EXPECT_EQ(heroModel->HurtBlocks(), 1);
    EXPECT_EQ(Hit(), 0);
    // Its dispose after its cycle's end gives nothing back a second time.
    entities->RemoveEntity(heroModel->GetSkillModel(kId)->Guid(), true);
    Step(0.1);
    EXPECT_EQ(heroModel->HurtBlocks(), 1);
    EXPECT_EQ(Hit(), 0);
    tutorial.Release();
    EXPECT_GT(Hit(), 0);
}

TEST_F(Shield, DisposingAWeaponWhoseShieldIsUpGivesItsBlockBackOnce) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(kId), nullptr);
    Game::Skill30018View* view = View();
    ASSERT_NE(view, nullptr);
    StepTo(0.25);
    ASSERT_TRUE(view->Shielding());
    heroModel->HurtState(false);  // the model's own flag, as the bench sets it
    entities->RemoveEntity(heroModel->GetSkillModel(kId)->Guid(), true);
    Step(0.1);
    EXPECT_EQ(heroModel->HurtBlocks(), 0);
    EXPECT_EQ(Hit(), 0);
    heroModel->HurtState(true);
    EXPECT_GT(Hit(), 0);
}

struct ShieldLevel {
    int level;
};

class ShieldLevels : public Shield, public ::testing::WithParamInterface<ShieldLevel> {};

// The cool-down and duration talents change the model's figures, never the shield's.
TEST_P(ShieldLevels, OneWreathForSixSecondsEveryTwentyWhateverTheTalents) {
    const ShieldLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    heroModel->AddPassiveSkillFactor(Talent::AddCD, -0.5f);
    heroModel->AddPassiveSkillFactor(Talent::AddDuration, 1.f);
    Game::ActiveSkillModel* model = Grant(kId, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    // Row: Duration 6, CD 20 at every level; the talents double the one and halve the other.
    EXPECT_FLOAT_EQ(model->Duration(), 12.f);
    EXPECT_FLOAT_EQ(model->CD(), 12.f);
    Game::Skill30018View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Amount, 1);
    EXPECT_FLOAT_EQ(view->Duration, 6.f);
    EXPECT_FLOAT_EQ(view->Cd, 20.f);
    EXPECT_EQ(view->AudioId, 0);
    StepTo(0.25);
    EXPECT_EQ(view->ItemCount(), 1u);
    EXPECT_EQ(Hit(), 0);
    StepTo(6.1);
    EXPECT_GT(Hit(), 0);
    Heal();
    StepTo(12.5);
    EXPECT_GT(Hit(), 0);
    StepTo(20.3);
    EXPECT_EQ(Hit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShieldLevels,
                         ::testing::Values(ShieldLevel{1}, ShieldLevel{2}, ShieldLevel{3}, ShieldLevel{4},
                                           ShieldLevel{5}),
                         [](const ::testing::TestParamInfo<ShieldLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
