#include <algorithm>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "progression/LanguageMgr.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/SkillRows.h"

namespace {

using Game::LanguageMgr;
using Lang = Game::LanguageMgr::LanguageType;
using TalentType = Game::GlobalEnum::TalentType;

// A hero over the shipped tables with the shipped texts indexed, in English. Role 2001 brings an
// innate life-limit bonus, so the other factors start at 1.
class FactorLines : public playertest::PlayerWorld {
  protected:
    FactorLines() {
        LanguageMgr::ResetProcessState();
        mgr.InjectFields(injector);
        mgr.Awake();
        LanguageMgr::ChangeType(Lang::EN);
    }
    ~FactorLines() override {
        mgr.Dispose();
        LanguageMgr::ResetProcessState();
    }
    // The line that starts with `label`, or "" when there is none.
    static std::string Line(const std::vector<std::string>& lines, const std::string& label) {
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        return it == lines.end() ? std::string() : *it;
    }
    LanguageMgr mgr;
};

TEST_F(FactorLines, OneLinePerShownTalentInTableOrderAndHiddenOnesLeftOut) {
    Game::PlayerModel& hero = Make(2001);
    const std::vector<std::string> lines = hero.GetAllFactor();
    std::vector<std::string> expected;
    for (const auto* row : tables->GetTables<Game::TalentTableTable>())
        if (row->Order != 0)
            expected.push_back(LanguageMgr::GetLanguage(row->TypeInfo).substr(0, 6));
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, 6), expected[i]) << lines[i];
    EXPECT_EQ(lines.front(), "Damage +0%");
    EXPECT_EQ(Line(lines, "Luck"), "") << "luck has no display order";
    EXPECT_EQ(Line(lines, "Monster strength"), "");
}

// The bonus is the factor less one: percentages round halves to the even neighbour, minus signs of
// the value go, the text's own stay; counts print as plain numbers.
TEST_F(FactorLines, BonusesAreFormattedAsTheRowsSay) {
    struct Case {
        TalentType type;
        float bonus;
        std::string line;
    };
    const auto* armour = tables->GetTableById<Game::PassiveSkillTableTable>(40002);
    ASSERT_NE(armour, nullptr);
    const std::vector<Case> cases{
        {TalentType::AddAtk, 0.125f, "Damage +12%"},
        {TalentType::AddPlayerSpeed, 0.135f, "Move speed +14%"},
        {TalentType::AddPickUpRange, 0.145f, "Pick-up range +14%"},
        {TalentType::ReleaseAtk, armour->GradeValuePercent[0], "Damage taken -5%"},
        {TalentType::AddCD, -0.135f, "Cooldown -14%"},
        {TalentType::AddAmount, 1.f, "Projectiles +1"},
        {TalentType::AddDuration, 0.f, "Duration +0%"},
    };
    for (const Case& c : cases) {
        Game::PlayerModel& hero = Make(2001);
        hero.AddPassiveSkillFactor(c.type, c.bonus);
        EXPECT_EQ(Line(hero.GetAllFactor(), c.line.substr(0, c.line.find_last_of(' '))), c.line)
            << static_cast<int>(c.type) << " " << c.bonus;
    }
}

TEST_F(FactorLines, LinesFollowTheDisplayLanguage) {
    Game::PlayerModel& hero = Make(2001);
    hero.AddPassiveSkillFactor(TalentType::AddAtk, 0.25f);
    LanguageMgr::ChangeType(Lang::CN);
    EXPECT_EQ(hero.GetAllFactor().front(), "伤害 +25%");
    LanguageMgr::ChangeType(Lang::TC);
    EXPECT_EQ(hero.GetAllFactor().front(), "傷害 +25%");
}

}  // namespace
