/*
 * Checks which offer OfferChooser takes for a hero whose skills and levels are known. The fixture
 * builds those levels through AddSkill, and the tests compare the returned index. The fixed policy
 * is checked case by case; the random one by repeated draws, which must depend on its own seed and
 * leave the game's shared generator untouched.
 */
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "app/OfferPolicy.h"
#include "core/Random.h"

namespace {

using Game::SkillItemInfo;
using Game::App::OfferChooser;
using Game::App::OfferPolicy;

// The hero of role 2002 with its pools prepared and: wand 30002 at 3, bone 30012 and bomb 30013 at 1,
// the attack passive 40001 at 1 and 40002 at 2. Still new: 30017 (weapon pool), 40003 (passive).
class Chooser : public skilltest::SkillWorld {
  protected:
    void SetUp() override {
        ASSERT_NE(Hero(), nullptr);
        // The default skill gives the wand its first level; the two 30002 entries below raise it
        // to 3. Adding a held skill again raises its level.
        heroModel->AddDefaultSkill();
        for (int id : {30002, 30002, 30012, 30013, 40001, 40002, 40002})
            heroModel->AddSkill(id);
        // The expected choices rest on these levels, so setup stops here if they differ.
        ASSERT_EQ(heroModel->GetSkillModel(30002)->LV(), 3);
        ASSERT_EQ(heroModel->GetSkillModel(40002)->LV(), 2);
    }
    static std::vector<SkillItemInfo> Offers(const std::vector<int>& ids) {
        std::vector<SkillItemInfo> offers;
        for (int id : ids)
            offers.emplace_back(id, "", "", "");
        return offers;
    }
};

// The expected value is an index into offers, not a skill id; -1 means no choice.
struct FixedCase {
    const char* why;
    std::vector<int> offers;
    int expected;
};

TEST_F(Chooser, FixedRaisesHeldWeaponsThenPassivesThenTakesNewWeaponsPassivesAndBags) {
    // In the first row the wand at level 3 wins over the passive at level 1, because kind comes
    // before level. In the second both are held weapons, so the bone at 1 beats the wand at 3.
    const FixedCase cases[] = {
        {"a weapon upgrade before a passive one and a new weapon", {40001, 30017, 30002}, 2},
        {"the lowest level among weapon upgrades", {30002, 30012}, 1},
        {"equal levels: the earlier offer", {30013, 30012, 30002}, 0},
        {"the lowest level among passive upgrades", {40002, 40001}, 1},
        {"a passive upgrade before anything new", {30017, 40003, 40002}, 2},
        {"a new weapon before a new passive", {40003, 30017}, 1},
        {"a new passive before a bag", {60006, 40003}, 1},
        {"bags: the first", {60006, 60008}, 0},
        {"nothing to take", {}, -1},
    };
    OfferChooser chooser(OfferPolicy::Fixed, 1);
    for (const FixedCase& c : cases)
        EXPECT_EQ(chooser.Choose(Offers(c.offers), *heroModel), c.expected) << c.why;
}

TEST_F(Chooser, RandomRepeatsForASeedAndLeavesTheGamesGeneratorAlone) {
    const std::vector<SkillItemInfo> three = Offers({30017, 40003, 30002});
    auto picks = [&](std::uint32_t seed) {
        // A new chooser for each call restarts the sequence from its seed. Sixty draws are enough
        // for all three indexes to turn up and for two seeds to differ.
        OfferChooser chooser(OfferPolicy::Random, seed);
        std::vector<int> list;
        for (int i = 0; i < 60; ++i)
            list.push_back(chooser.Choose(three, *heroModel));
        return list;
    };
    Game::Random::Seed(99);
    const std::vector<int> first = picks(7);
    // This draw comes after seeding with 99 and sixty choices, the one below right after the same
    // seeding. They are equal only if the choices took nothing from the shared generator.
    const auto next = Game::Random::Generator()();
    Game::Random::Seed(99);
    EXPECT_EQ(Game::Random::Generator()(), next) << "the battle's draws must not move";

    EXPECT_EQ(picks(7), first);
    EXPECT_NE(picks(8), first);
    for (int p : {0, 1, 2})
        EXPECT_NE(std::find(first.begin(), first.end(), p), first.end()) << "every offer comes up";
    OfferChooser none(OfferPolicy::Random, 7);
    EXPECT_EQ(none.Choose({}, *heroModel), -1);
}

}  // namespace
