/*
 * Runs one test body over the fourteen passive skills. The case table at the end names each
 * skill's id, the factor it should raise and the class it should be made as. The test records the
 * factors, grants the skill and raises it once, comparing the hero's factors with the values in
 * the skill's table row.
 */
#include <map>
#include <ostream>
#include <string>
#include <typeinfo>

#include "SkillFixture.h"
#include "skills/passives/PassiveSkills.h"
#include "tables/rows/SkillRows.h"

namespace {

using TalentType = Game::GlobalEnum::TalentType;

// What one passive is expected to be. The pointer refers to a type_info object, which lives as
// long as the program, so the cases need not own it.
struct PassiveCase {
    int id;
    TalentType factor;
    const std::type_info* type;
};

// GoogleTest finds this function through the namespace of PassiveCase and uses it to print the
// parameter, so a failure shows the skill id instead of raw bytes.
void PrintTo(const PassiveCase& c, std::ostream* os) {
    *os << c.id;
}

class Passives : public skilltest::SkillWorld, public ::testing::WithParamInterface<PassiveCase> {
  protected:
    void SetUp() override { ASSERT_NE(Hero(), nullptr); }
};

// Each passive is made as its own class from its row's name and adds its level's value to the factor
// of its TalentType, and nothing to any other factor.
TEST_P(Passives, EachRaisesTheFactorItNamesByItsLevelsValue) {
    const PassiveCase& c = GetParam();
    const auto* row = tables->GetTableById<Game::PassiveSkillTableTable>(c.id);
    ASSERT_NE(row, nullptr);
    // The test reads the values of levels 1 and 2, at indexes 0 and 1, so a shorter row has to
    // stop it here.
    ASSERT_GE(row->GradeValuePercent.size(), 2u);
    std::map<TalentType, float> before;
    // Taken before the skill is granted, so that starting values other than zero do not disturb
    // the comparison.
    for (int t = 20001; t <= 20016; ++t)
        before[static_cast<TalentType>(t)] = heroModel->GetFactor(static_cast<TalentType>(t));

    heroModel->AddSkill(c.id);
    auto* model = dynamic_cast<Game::PassiveSkillModel*>(heroModel->GetSkillModel(c.id));
    ASSERT_NE(model, nullptr);
    // typeid on the dereferenced model gives its dynamic class, so a model made as the general
    // PassiveSkillModel or as a sibling passive fails even though the cast above succeeds.
    EXPECT_EQ(typeid(*model), *c.type) << "made as " << typeid(*model).name();
    EXPECT_EQ(model->TalentType(), c.factor);
    EXPECT_NEAR(heroModel->GetFactor(c.factor), before[c.factor] + row->GradeValuePercent[0], 1e-5f);
    for (auto [type, value] : before) {
        if (type != c.factor) {
            EXPECT_FLOAT_EQ(heroModel->GetFactor(type), value) << static_cast<int>(type);
        }
    }

    // Level values add up and do not replace each other. With -0.06 a level, as for 40005, the
    // factor stands 0.12 below its start after this call.
    heroModel->AddSkill(c.id);
    EXPECT_EQ(model->LV(), 2);
    EXPECT_NEAR(heroModel->GetFactor(c.factor),
                before[c.factor] + row->GradeValuePercent[0] + row->GradeValuePercent[1], 1e-5f);
}

// The last argument names each case by its id, so a test ends in /40001 and can be picked out by a
// filter. These names must be unique, hence one case per id.
INSTANTIATE_TEST_SUITE_P(
    AllFourteen, Passives,
    ::testing::Values(PassiveCase{40001, TalentType::AddAtk, &typeid(Game::Skill40001)},
                      PassiveCase{40002, TalentType::ReleaseAtk, &typeid(Game::Skill40002)},
                      PassiveCase{40003, TalentType::AddHpLimit, &typeid(Game::Skill40003)},
                      PassiveCase{40004, TalentType::RecoverLife, &typeid(Game::Skill40004)},
                      PassiveCase{40005, TalentType::AddCD, &typeid(Game::Skill40005)},
                      PassiveCase{40006, TalentType::AddAtkRange, &typeid(Game::Skill40006)},
                      PassiveCase{40007, TalentType::AddBallisticsSpeed, &typeid(Game::Skill40007)},
                      PassiveCase{40008, TalentType::AddDuration, &typeid(Game::Skill40008)},
                      PassiveCase{40009, TalentType::AddAmount, &typeid(Game::Skill40009)},
                      PassiveCase{40010, TalentType::AddPlayerSpeed, &typeid(Game::Skill40010)},
                      PassiveCase{40011, TalentType::AddPickUpRange, &typeid(Game::Skill40011)},
                      PassiveCase{40012, TalentType::AddLuck, &typeid(Game::Skill40012)},
                      PassiveCase{40013, TalentType::AddExp, &typeid(Game::Skill40013)},
                      PassiveCase{40014, TalentType::AddResultCoins, &typeid(Game::Skill40014)}),
    [](const ::testing::TestParamInfo<PassiveCase>& info) { return std::to_string(info.param.id); });

}  // namespace
