/*
 * Checks what the hero model offers at a level-up or from a treasure box, and what taking an offer
 * does. The fixture loads the English texts and then gives the hero its default weapon, so the
 * tests start with 30002 at level 1. They shape the roster with AddSkill and MaxOut, roll through
 * RandomLuckSkillInfos and compare ids, levels and texts. A roll also leaves its records in the
 * model, where AddSkill finds what a bag pays, so a bag is taken after the roll that offered it.
 * Ids below 40000 count as weapons, from 40000 as passives and from 60000 as bags.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "progression/LanguageMgr.h"
#include "tables/rows/DropRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/SkillRows.h"

namespace {

using Game::LanguageMgr;
using Game::PlayerModel;
using Game::SkillItemInfo;
using Form = Game::GlobalEnum::LuckOpenFormType;

// The hero of role 2002 (its own weapon is the wand, 30002) with its pools prepared the way the stage
// prepares them, over the shipped tables and texts, in English.
class Offers : public skilltest::SkillWorld {
  protected:
    // The language state is process-wide, so it is reset before this fixture's manager wakes;
    // otherwise a language chosen by an earlier test could still be in force. English is selected
    // last, after Awake, because the tests compare against English names and descriptions.
    Offers() {
        LanguageMgr::ResetProcessState();
        lang.InjectFields(injector);
        lang.Awake();
        LanguageMgr::ChangeType(LanguageMgr::LanguageType::EN);
    }
    // Runs before the lang member and the SkillWorld base are destroyed, so the manager is
    // disposed while the world it was injected from still exists.
    ~Offers() override {
        lang.Dispose();
        LanguageMgr::ResetProcessState();
    }
    void SetUp() override {
        ASSERT_NE(Hero(), nullptr);
        heroModel->AddDefaultSkill();
        ASSERT_TRUE(heroModel->ContainSkill(30002));
    }

    // Raises (or grants) the skill until it has that level.
    void Raise(int id, int level) {
        // One AddSkill call brings one level, and a null model means the skill is not held yet, so
        // the first call grants it. The bound of ten ends the loop when the level asked for cannot
        // be reached.
        for (int i = 0;
             i < 10 && (!heroModel->GetSkillModel(id) || heroModel->GetSkillModel(id)->LV() < level); ++i)
            heroModel->AddSkill(id);
    }
    // 99 lies above what ten calls can reach, so the loop in Raise runs to its bound. For 30002,
    // held at level 1 with five levels, four calls raise it and the other six leave it at 5.
    void MaxOut(int id) { Raise(id, 99); }
    // A skill that is not held counts as level 0, which lets the tests expect Level + 1 both for a
    // raise and for a new skill (0 becomes 1).
    int Level(int id) const {
        const Game::SkillModelBase* m = heroModel->GetSkillModel(id);
        return m ? m->LV() : 0;
    }
    static std::vector<int> Ids(const std::vector<SkillItemInfo>& offers) {
        std::vector<int> ids;
        for (const SkillItemInfo& o : offers)
            ids.push_back(o.Id);
        return ids;
    }
    std::string Text(int id) const { return LanguageMgr::GetLanguage(id); }
    // Keeps the pool's own order, since the first test compares the whole sequence and expects the
    // hero's weapon at the end.
    std::vector<int> PoolIds() const {
        std::vector<int> ids;
        for (const auto* row : heroModel->ActiveSkillPool())
            ids.push_back(row->Id);
        return ids;
    }
    static bool Has(const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    LanguageMgr lang;
};

TEST_F(Offers, AFreshHeroIsOfferedThreeDistinctPoolSkillsWithItsOwnWeaponsUpgradeAndNoOtherRolesWeapon) {
    // Shown weapons with a model class, minus every role's own weapon, plus the hero's own at the end.
    EXPECT_EQ(PoolIds(), (std::vector<int>{30008, 30012, 30013, 30016, 30017, 30018, 30002}));
    EXPECT_EQ(heroModel->PassiveSkillPool().size(), 14u);
    // The exclusive weapons of the roles other than 2002; none of them may turn up in a roll.
    std::set<int> others;
    for (const auto* role : tables->GetTables<Game::RoleTableTable>())
        if (role->Id != 2002)
            others.insert(role->ExclusiveSkillId);

    // Collects ids over 200 rolls of three. Seven pool weapons and fourteen passives make the 21
    // expected at the end, so the count fails both when a candidate never comes up and when a
    // stranger does.
    std::set<int> seen;
    for (int roll = 0; roll < 200; ++roll) {
        const std::vector<SkillItemInfo> offers = heroModel->RandomLuckSkillInfos(Form::LevelUp);
        const std::vector<int> ids = Ids(offers);
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u) << "three distinct offers";
        // The model keeps the records of the latest roll, and they must match what the caller was
        // given.
        EXPECT_EQ(Ids(heroModel->SkillInfos()), ids);
        for (const SkillItemInfo& o : offers) {
            EXPECT_FALSE(others.count(o.Id)) << o.Id << " is another role's weapon";
            seen.insert(o.Id);
        }
        // Weapons come before passives.
        EXPECT_TRUE(
            std::is_sorted(ids.begin(), ids.end(), [](int a, int b) { return a < 40000 && b >= 40000; }));
    }
    EXPECT_TRUE(seen.count(30002)) << "the hero's own weapon can be raised";
    EXPECT_EQ(seen.size(), 21u) << "every pool weapon and every passive comes up";
}

TEST_F(Offers, TheRecordsCarryTheNextLevelTheTextsAndTheIcon) {
    // Wand level 1 and the attack passive at level 1: each offer names the level it would bring.
    heroModel->AddSkill(40001);
    std::vector<SkillItemInfo> offers;
    // Rolls are random, so this repeats until one single roll holds both skills. Seeing them in
    // two different rolls would not do, because the checks below read both from the same list.
    for (int roll = 0; roll < 300 && !(Has(Ids(offers), 30002) && Has(Ids(offers), 40001)); ++roll)
        offers = heroModel->RandomLuckSkillInfos(Form::LevelUp);
    auto find = [&](int id) {
        return *std::find_if(offers.begin(), offers.end(),
                             [id](const SkillItemInfo& o) { return o.Id == id; });
    };
    // Must come before the calls to find, which dereferences the search result without comparing
    // it to the end.
    ASSERT_TRUE(Has(Ids(offers), 30002) && Has(Ids(offers), 40001));

    const SkillItemInfo wand = find(30002);
    EXPECT_EQ(wand.Lv, 2);
    EXPECT_EQ(wand.Name, "Spark Wand");
    EXPECT_EQ(wand.Des, Text(12422)) << "the wand's level-2 row has its own text";
    EXPECT_EQ(wand.IconId, tables->GetTableById<Game::ArtResourceTableTable>(30002)->IconId);

    const SkillItemInfo attack = find(40001);
    EXPECT_EQ(attack.Lv, 2);
    EXPECT_EQ(attack.Des, "Weapon damage +10%.");
    EXPECT_EQ(attack.IconId, "icon_skill_40001");
    // A skill not yet held is offered at level 1, and its record must still have a name and a
    // description to show.
    for (const SkillItemInfo& o : offers)
        if (!heroModel->ContainSkill(o.Id)) {
            EXPECT_EQ(o.Lv, 1);
            EXPECT_FALSE(o.Name.empty());
            EXPECT_FALSE(o.Des.empty());
        }
}

TEST_F(Offers, SixWeaponsAndFivePassivesOfferOnlyUnfinishedWeaponsOrAnyUnfinishedPassive) {
    // With the default 30002 these five make six weapons. Apart from 30012 they are outside the
    // pool, so the roll has to offer held weapons that the pool does not list.
    for (int id : {30003, 30004, 30005, 30011, 30012})
        heroModel->AddSkill(id);
    MaxOut(30002);
    MaxOut(30012);
    for (int id : {40001, 40002, 40003, 40004, 40005})
        heroModel->AddSkill(id);
    MaxOut(40001);
    ASSERT_EQ(heroModel->ActiveSkills().size(), 6u);
    ASSERT_EQ(heroModel->PassiveSkills().size(), 5u);

    // The unfinished weapons are 30003, 30004, 30005 and 30011. Of the fourteen passives only
    // 40001 is finished, which leaves thirteen, and 4 + 13 gives the 17 expected below.
    std::set<int> seen;
    for (int roll = 0; roll < 200; ++roll)
        for (const SkillItemInfo& o : heroModel->RandomLuckSkillInfos(Form::LevelUp)) {
            if (o.Id < 40000) {
                EXPECT_TRUE(heroModel->ContainSkill(o.Id)) << "no seventh weapon is offered: " << o.Id;
            }
            EXPECT_FALSE(o.Id == 30002 || o.Id == 30012 || o.Id == 40001)
                << "a finished skill offered: " << o.Id;
            EXPECT_EQ(o.Lv, Level(o.Id) + 1);
            seen.insert(o.Id);
        }
    // Four unfinished weapons and thirteen passives (new ones too: a sixth passive still fits).
    EXPECT_EQ(seen.size(), 17u);
}

TEST_F(Offers, WithTwelveSlotsFullAndFinishedOnlyTheBagsAreOfferedAndTheyPayTheirValue) {
    // Six weapons and six passives, each raised to its top: no slot is left for a new skill and no
    // held one can rise.
    for (int id : {30002, 30003, 30004, 30005, 30011, 30012, 40001, 40002, 40003, 40004, 40005, 40006})
        MaxOut(id);
    const auto* money = tables->GetTableById<Game::PropTableTable>(PlayerModel::MoneyBagId);
    const auto* life = tables->GetTableById<Game::PropTableTable>(PlayerModel::HpBagId);
    ASSERT_TRUE(money && life);

    std::vector<SkillItemInfo> offers = heroModel->RandomLuckSkillInfos(Form::LevelUp);
    EXPECT_EQ(Ids(offers), (std::vector<int>{PlayerModel::MoneyBagId, PlayerModel::HpBagId}));
    EXPECT_TRUE(heroModel->AllSkillMaxLevel());
    EXPECT_EQ(offers[0].Num, money->Value);
    EXPECT_EQ(offers[0].Name, Text(money->Name));
    EXPECT_EQ(offers[1].Num, life->Value);
    EXPECT_EQ(offers[1].IconId, "icon_drop_60008");

    // Relies on the level-up roll above, whose records tell AddSkill the amount to pay.
    const int coins = heroModel->Coin();
    heroModel->AddSkill(PlayerModel::MoneyBagId);
    EXPECT_EQ(heroModel->Coin(), coins + money->Value);
    // Leaves more room than the bag fills, so the limit cannot cut the payment short: from limit -
    // Value - 5 the hero ends at limit - 5.
    heroModel->SetHp(heroModel->HpLimit() - life->Value - 5);
    const int hp = heroModel->Hp();
    heroModel->AddSkill(PlayerModel::HpBagId);
    EXPECT_EQ(heroModel->Hp(), hp + life->Value);

    // Later level-ups stay bags; a treasure box has only the money bag.
    EXPECT_EQ(Ids(heroModel->RandomLuckSkillInfos(Form::LevelUp)), (std::vector<int>{60006, 60008}));
    EXPECT_EQ(Ids(heroModel->RandomLuckSkillInfos(Form::TreasureBox)), (std::vector<int>{60006}));
}

TEST_F(Offers, TwoCandidatesLeftAreBothOffered) {
    // Five weapons and five passives are finished here. The two skills added next take the sixth
    // slot of each kind and stay unfinished, so they are the only candidates, and the list is two
    // long instead of being filled up with bags.
    for (int id : {30002, 30003, 30004, 30005, 30011, 40001, 40002, 40003, 40004, 40005})
        MaxOut(id);
    heroModel->AddSkill(30012);
    heroModel->AddSkill(40006);
    EXPECT_EQ(Ids(heroModel->RandomLuckSkillInfos(Form::LevelUp)), (std::vector<int>{30012, 40006}));
}

TEST_F(Offers, TheTreasureBoxListsTheUnfinishedHeldSkillsPassivesFirst) {
    heroModel->AddSkill(30002);  // level 2
    MaxOut(30012);
    heroModel->AddSkill(30013);
    heroModel->AddSkill(40001);
    MaxOut(40002);
    heroModel->AddSkill(40003);
    // The plain id list puts passives first, while the records built for the same box put weapons
    // first. Finished 30012 and 40002 are missing from both. The box lists all four unfinished
    // skills and does not stop at three.
    EXPECT_EQ(heroModel->RandomLuckSkills(Form::TreasureBox), (std::vector<int>{40001, 40003, 30002, 30013}));
    const std::vector<SkillItemInfo> offers = heroModel->RandomLuckSkillInfos(Form::TreasureBox);
    EXPECT_EQ(Ids(offers), (std::vector<int>{30002, 30013, 40001, 40003}));
    // Index 0 is 30002, held at level 2 and so offered at 3; index 2 is 40001, held at 1 and
    // offered at 2.
    EXPECT_EQ(offers[0].Lv, 3);
    EXPECT_EQ(offers[2].Lv, 2);
    EXPECT_FALSE(heroModel->HadSkillMaxLevel());
}

// A box that finds everything held finished pays the money bag, but says nothing about what the next
// level-up may offer: the pools still hold skills to gain.
TEST_F(Offers, AFinishedTreasureBoxDoesNotTurnLaterLevelUpsIntoBags) {
    // The wand is the only skill held at this point, so finishing it leaves the box nothing to
    // raise.
    MaxOut(30002);
    EXPECT_EQ(Ids(heroModel->RandomLuckSkillInfos(Form::TreasureBox)), (std::vector<int>{60006}));
    EXPECT_TRUE(heroModel->HadSkillMaxLevel());
    const std::vector<int> ids = Ids(heroModel->RandomLuckSkillInfos(Form::LevelUp));
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(Has(ids, 60006) || Has(ids, 30002)) << ids[0];
    // The flag follows the latest roll: the box set it, and a level-up that found skills to offer
    // clears it again.
    EXPECT_FALSE(heroModel->HadSkillMaxLevel());
}

// Taking offers level after level: each one raises exactly its skill by one, and no offer ever breaks a
// limit or names a finished skill. Two weapons outside the pool come in first: they are raised too.
TEST_F(Offers, TakingOffersRaisesThatSkillByOneAndNoOfferBreaksALimit) {
    heroModel->AddSkill(30003);
    heroModel->AddSkill(30004);
    // A fixed seed makes the random rolls repeat from run to run, so a failing step can be
    // reproduced.
    Game::Random::Seed(77);
    for (int step = 0; step < 150; ++step) {
        const std::vector<SkillItemInfo> offers = heroModel->RandomLuckSkillInfos(Form::LevelUp);
        ASSERT_FALSE(offers.empty());
        // Both limits are read before an offer is taken, because the offers have to fit the roster
        // as it stood at the roll.
        const bool weaponsFull = heroModel->ActiveSkills().size() >= 6;
        const bool passivesFull = heroModel->PassiveSkills().size() >= 6;
        for (const SkillItemInfo& o : offers) {
            const Game::SkillModelBase* held = heroModel->GetSkillModel(o.Id);
            if (held) {
                EXPECT_FALSE(held->IsMaxLv()) << o.Id;
            } else if (o.Id < 40000) {
                EXPECT_FALSE(weaponsFull) << "new weapon " << o.Id << " with six held";
            } else if (o.Id < 60000) {
                EXPECT_FALSE(passivesFull) << "new passive " << o.Id << " with six held";
            }
        }
        // Rotates through the positions of the list, so the walk does not always take the first
        // offer: step 4 with three offers takes index 1.
        const SkillItemInfo& take = offers[static_cast<size_t>(step) % offers.size()];
        if (take.Id >= 60000)
            break;  // everything is finished
        // For a new skill this is 0, so the same check covers granting it and raising it.
        const int before = Level(take.Id);
        heroModel->AddSkill(take.Id);
        EXPECT_EQ(Level(take.Id), before + 1) << take.Id;
        EXPECT_LE(heroModel->ActiveSkills().size(), 6u);
        EXPECT_LE(heroModel->PassiveSkills().size(), 6u);
    }
    // 30003 started at level 1 and is not in the pool, so only offers made because it is held can
    // have brought it to its top.
    EXPECT_EQ(Level(30003), heroModel->GetSkillModel(30003)->MaxLv()) << "an off-pool weapon was raised";
}

TEST_F(Offers, TheTutorialsFullBuildNeverGrantsASeventhWeaponAndEndsUnhurtable) {
    // Together with the default wand these make five weapons, which leaves exactly one free slot
    // for the full build.
    for (int id : {30004, 30005, 30011, 30017})
        heroModel->AddSkill(id);
    // A low value makes the refill visible: the hero must end at the life limit.
    heroModel->SetHp(3);
    heroModel->TakeFullLevel();
    // The aura is the sixth weapon; the bone, 30003, the bomb and the strike find the roster full.
    EXPECT_EQ(heroModel->ActiveSkills().size(), 6u);
    EXPECT_TRUE(heroModel->ContainSkill(30008));
    for (int full : {30012, 30003, 30013, 30006})
        EXPECT_FALSE(heroModel->ContainSkill(full)) << full;
    EXPECT_EQ(Level(30008), 5);
    EXPECT_EQ(Level(40010), 5);
    EXPECT_EQ(Level(30002), 5) << "one start level and five rounds, capped at five";
    EXPECT_EQ(heroModel->Hp(), heroModel->HpLimit());
    EXPECT_FALSE(heroModel->ReceiveHurt());
}

}  // namespace
