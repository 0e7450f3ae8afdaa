/*
 * Checks the hero model's arithmetic without any entity or view: life, speed, luck, experience,
 * factors, timed recovery and death. Tests make models from shipped or altered role rows, call
 * Change or Set, and read back both the getters and the lists that the fixture fills from the game
 * events. Time passes only through the fixture's clock steps, so recovery ticks fall at known
 * moments. Role 2002 serves as the usual hero, with 100 life and a speed of 2.6.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "PlayerFixture.h"

namespace {

using Game::EventManager;
using Game::PlayerModel;
using Talent = Game::GlobalEnum::TalentType;

class PlayerModels : public playertest::PlayerWorld {
  protected:
    PlayerModels() {
        handles.push_back(
            EventManager::GameOverEvent.Subscribe([this](bool win) { gameOvers.push_back(win); }));
        handles.push_back(EventManager::PlayerExpChangedEvent.Subscribe(
            [this](int o, int n, int need) { exps.emplace_back(o, n, need); }));
        handles.push_back(
            EventManager::PlayerLvChangedEvent.Subscribe([this](int lv) { levels.push_back(lv); }));
        handles.push_back(
            EventManager::PlayerLuckChangedEvent.Subscribe([this](int l) { lucks.push_back(l); }));
        handles.push_back(
            EventManager::PlayerCoinChangedEvent.Subscribe([this](int c) { coins.push_back(c); }));
        handles.push_back(EventManager::PlayerKillMonsterCountChangedEvent.Subscribe(
            [this](int k) { kills.push_back(k); }));
    }

    // The events carry no model id, so the lists below gather what every model in a test raises,
    // not only the latest one.
    std::vector<Game::EventHandle> handles;
    std::vector<bool> gameOvers;
    // Old value, new value and the need of the current level, in that order.
    std::vector<std::tuple<int, int, int>> exps;
    std::vector<int> levels, lucks, coins, kills;
};

TEST_F(PlayerModels, ARoleRowGivesLifeSpeedRangeAndTheInnateBonus) {
    // Role 2001: life 120, speed 2.5, range 1.5, innate +0.1 life limit. 1.1 × 120 is 132, not 133.
    PlayerModel& m = Make(2001);
    ASSERT_EQ(m.Table(), Role(2001));
    EXPECT_EQ(m.HpLimit(), 132);
    EXPECT_EQ(m.Hp(), 132);
    EXPECT_FLOAT_EQ(m.Speed(), 2.5f);
    EXPECT_FLOAT_EQ(m.PickupRange(), 1.5f);
    EXPECT_FLOAT_EQ(m.GetPassiveFactor(Talent::AddHpLimit), 0.1f);
    EXPECT_FLOAT_EQ(m.Mass, 1.f);
    ASSERT_NE(m.ArtResTable, nullptr);
    EXPECT_EQ(m.ArtResTable->ResourceId, "Hero2001");
    EXPECT_EQ(m.Lv(), 1);
    EXPECT_EQ(m.Luck(), 100);
    ASSERT_NE(m.LevelTable(), nullptr);
    EXPECT_EQ(m.LevelTable()->Id, 1);
    EXPECT_FALSE(m.LevelTables().empty());

    // Refreshing again does not add the innate bonus twice.
    m.Refresh();
    EXPECT_FLOAT_EQ(m.GetPassiveFactor(Talent::AddHpLimit), 0.1f);
    EXPECT_EQ(m.HpLimit(), 132);
}

TEST_F(PlayerModels, UnevenInnateColumnsAndUnknownTalentsAreSkipped) {
    // A copy, so the edits below leave the shared table as it was.
    Game::RoleTableTable row = *Role(2002);
    // Ids and percentages pair up by position: the first gets 0.2 and counts as speed, the second
    // would get 0.5 but is no known talent, and the third has no partner. One factor remains.
    row.TalentId = {20010, 12345, 20011};
    row.PassiveEffectPercent = {0.2f, 0.5f};  // one short
    PlayerModel& m = MakeFromRow(&row);
    EXPECT_FLOAT_EQ(m.GetPassiveFactor(Talent::AddPlayerSpeed), 0.2f);
    EXPECT_FLOAT_EQ(m.GetPassiveFactor(Talent::AddPickUpRange), 0.f);
    EXPECT_EQ(m.PassiveSkillFactors().size(), 1u);
    EXPECT_FLOAT_EQ(m.Speed(), 2.6f * 1.2f);
}

TEST_F(PlayerModels, NoRoleRowLeavesTheModelEmptyWithoutCrashing) {
    PlayerModel& m = MakeFromRow(nullptr);
    EXPECT_EQ(m.Table(), nullptr);
    EXPECT_EQ(m.HpLimit(), 0);
    EXPECT_FLOAT_EQ(m.PickupRange(), 0.f);
    // With no row there is no life limit to heal towards and no skill to add; both calls must
    // simply return.
    m.RecoverHp();
    m.AddDefaultSkill();
    EXPECT_TRUE(m.Skills().empty());
}

TEST_F(PlayerModels, HitsAreScaledByReleaseAtkAndCostAtLeastOne) {
    struct Case {
        float releaseBonus;  // added to the factor 1
        int hit;
        int lost;
    };
    // The extra is ceil(bonus × -hit) and is added to the negative change. For -0.25 and 10 that
    // is ceil(2.5) = 3, so -10 becomes -7 and 7 life is lost. For 0.2 and 3 it is ceil(-0.6) = 0,
    // so the full 3 is lost.
    const Case cases[] = {
        {-0.5f, 3, 1},                  // extra ceil(-0.5 × -3) = 2
        {0.f, 3, 3},                    // no bonus
        {-0.5f, 1, 1},                  // a hit of 1 always costs 1
        {-0.9f, 5, 1},                  // extra ceil(4.5) = 5 would heal nothing: still 1
        {-0.25f, 10, 7}, {0.2f, 3, 3},  // a factor above 1 rounds its extra up to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.releaseBonus << " / " << c.hit);
        // A new model per case, because bonuses add up and lost life stays lost.
        PlayerModel& m = Make(2002);
        m.AddPassiveSkillFactor(Talent::ReleaseAtk, c.releaseBonus);
        m.Change(-c.hit);
        EXPECT_EQ(m.Hp(), 100 - c.lost);
    }
}

TEST_F(PlayerModels, ShieldedHeroTakesNoHitsButStillHealsUpToTheLimit) {
    PlayerModel& m = Make(2002);
    m.Change(-30);
    EXPECT_EQ(m.Hp(), 70);
    // False means that the hero takes no hits. Only negative changes are held back; healing below
    // still goes through.
    m.HurtState(false);
    m.Change(-50);
    EXPECT_EQ(m.Hp(), 70);
    m.Change(20);
    EXPECT_EQ(m.Hp(), 90);
    m.Change(500);
    EXPECT_EQ(m.Hp(), 100);  // capped
    m.HurtState(true);
    m.Change(-5);
    EXPECT_EQ(m.Hp(), 95);
}

TEST_F(PlayerModels, DeathEndsTheBattleOnceAndReviveGivesHalfTheBaseLifeRoundedUp) {
    Game::RoleTableTable row = *Role(2002);
    // An odd value makes the rounding visible: half of it is 37.5, which cutting would turn into
    // 37.
    row.LifeValue = 75;
    PlayerModel& m = MakeFromRow(&row);
    int dies = 0;
    // The model's own removal event is separate from the global game over event, and the test
    // tells them apart.
    Game::EventHandle die = m.OnModelDieEvent.Subscribe([&dies] { ++dies; });
    m.Change(-1000);
    EXPECT_EQ(m.Hp(), 0);
    EXPECT_TRUE(m.IsDie());
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
    // More hits, a plain 0 and a base-model hit change nothing more.
    m.Change(-10);
    m.SetHp(0);
    m.Change(-3, 0.f, 0, 0, 0);
    m.Die();
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
    EXPECT_EQ(dies, 0);  // the defeat is not the model's removal

    // Revive as the stage does: ceil(75 × 0.5) = 38.
    m.Change(static_cast<int>(std::ceil(row.LifeValue * 0.5)));
    EXPECT_EQ(m.Hp(), 38);
    EXPECT_FALSE(m.IsDie());
    // Reviving arms the defeat again, so this exact loss of the remaining 38 is announced as a new
    // one.
    m.Change(-38);
    EXPECT_EQ(gameOvers, (std::vector<bool>{false, false}));  // a second life, a second defeat

    // Only this call raises the removal event, once however often it is made, and it adds no
    // further game over.
    m.ReallyDie();
    m.ReallyDie();
    EXPECT_EQ(dies, 1);
    EXPECT_EQ(gameOvers.size(), 2u);
}

TEST_F(PlayerModels, LuckPickUpsAddTheGatheredTotal) {
    PlayerModel& m = Make(2002);
    m.Change(0, 10);
    EXPECT_EQ(m.Luck(), 110);
    EXPECT_EQ(m.DropLuck(), 10);
    // The gathered total grows to 20 and is added as a whole, so luck goes from 110 to 130 and not
    // to 120.
    m.Change(0, 10);
    EXPECT_EQ(m.Luck(), 130);
    EXPECT_EQ(m.DropLuck(), 20);
    EXPECT_EQ(lucks, (std::vector<int>{110, 130}));
}

TEST_F(PlayerModels, KillsAndCoinsCountAndAnnounceTheirTotals) {
    PlayerModel& m = Make(2002);
    // The last two arguments are kills and coins. A zero raises no event for its kind, which is
    // why three calls leave just two entries in each list.
    m.Change(0, 0, 0.f, 0, 0, 0, 1, 0);
    m.Change(0, 0, 0.f, 0, 0, 0, 2, 5);
    m.Change(0, 0, 0.f, 0, 0, 0, 0, 7);
    EXPECT_EQ(m.KillMonsterCount(), 3);
    EXPECT_EQ(m.Coin(), 12);
    EXPECT_EQ(kills, (std::vector<int>{1, 3}));
    EXPECT_EQ(coins, (std::vector<int>{5, 12}));
}

TEST_F(PlayerModels, ExperienceInsideTheLevelFollowsTheLevelTable) {
    // Shipped curve: level 1 needs 5 (sum 5), level 2 needs 8 (sum 13), level 3 needs 11 (sum 24).
    PlayerModel& m = Make(2002);
    // Throws away what the model announced while it was being set up.
    exps.clear();
    // The fifth argument is experience; the sixth, used below, is levels.
    m.Change(0, 0, 0.f, 0, 3);
    EXPECT_EQ(m.TotalExp(), 3);
    EXPECT_EQ(m.CurLevelExp(), 3);  // level 1: the total
    EXPECT_EQ(exps.back(), std::make_tuple(0, 3, 5));

    // The level is raised directly, with the total still at 3. That is below the 5 used up by
    // level 1, so the difference would be -2 and is shown as 0.
    m.Change(0, 0, 0.f, 0, 0, 1);
    EXPECT_EQ(m.Lv(), 2);
    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_EQ(m.LevelTable()->Id, 2);
    EXPECT_EQ(m.CurLevelExp(), 0);  // the bar starts again
    m.Change(0, 0, 0.f, 0, 7);      // total 10: 10 - 5 = 5 of 8
    EXPECT_EQ(m.CurLevelExp(), 5);
    EXPECT_EQ(exps.back(), std::make_tuple(0, 5, 8));

    m.Change(0, 0, 0.f, 0, 0, 1);
    struct Case {
        int total;
        int shown;
    };
    // At level 3 the 13 spent on the first two levels is taken off: 20 gives 7, 24 gives 11, and
    // 40 would give 27 but stops at the need of 11.
    for (Case c : {Case{20, 7}, Case{24, 11}, Case{40, 11}}) {  // capped at the level's need
        m.SetTotalExp(c.total);
        EXPECT_EQ(m.CurLevelExp(), c.shown) << c.total;
        EXPECT_EQ(std::get<2>(exps.back()), 11);
    }
}

TEST_F(PlayerModels, ExperienceIsScaledByAddExpAndRoundedUp) {
    PlayerModel& m = Make(2002);
    m.AddPassiveSkillFactor(Talent::AddExp, 0.25f);
    m.Change(0, 0, 0.f, 0, 10);
    EXPECT_EQ(m.TotalExp(), 13);  // 12.5 up
    // The two bonuses add to a factor of 1.5. Only the new gain is scaled: 2 × 1.5 = 3 on top of
    // 13. A quarter is exact in binary, so rounding up cannot add a stray point.
    m.AddPassiveSkillFactor(Talent::AddExp, 0.25f);
    m.Change(0, 0, 0.f, 0, 2);
    EXPECT_EQ(m.TotalExp(), 16);  // exactly 3, not 4
}

TEST_F(PlayerModels, ALevelUpRaisesTheLimitButDoesNotHeal) {
    PlayerModel& m = Make(2002);
    m.Change(-40);
    m.AddPassiveSkillFactor(Talent::AddHpLimit, 0.5f);
    // The limit is read after the level-up: 100 × 1.5 = 150, while life stays at the 60 left by
    // the hit.
    m.Change(0, 0, 0.f, 0, 0, 1);
    EXPECT_EQ(m.HpLimit(), 150);
    EXPECT_EQ(m.Hp(), 60);
}

TEST_F(PlayerModels, FactorsAddEverySourceToOne) {
    PlayerModel& m = Make(2002);  // innate +0.1 attack
    // Serves only as a model that is not the hero's own. It is never initialised and needs no
    // table row.
    Game::PlayerModel other(999, static_cast<const Game::BaseTable*>(nullptr));
    m.AddPassiveSkillFactor(Talent::AddPlayerSpeed, 0.2f);
    // Pre-battle bonuses are kept apart from the passive ones and are set per talent, whereas
    // passive bonuses accumulate.
    m.AddPreSkillFactors(Talent::AddPlayerSpeed, 0.3f);
    m.AddPreSkillFactors(Talent::AddAtk, 0.4f);
    m.AddPreSkillFactors(Talent::AddPlayerSpeed, 0.1f);  // replaces the 0.3
    struct Case {
        Talent type;
        // The model that asks for the factor; whether a pre-battle bonus counts depends on it.
        const Game::Model* skill;
        float want;
    };
    const Case cases[] = {
        {Talent::AddAtk, nullptr, 1.1f},          // innate only: no skill, no pre-battle bonus
        {Talent::AddAtk, &m, 1.1f},               // the hero's own model takes four kinds only
        {Talent::AddPlayerSpeed, &m, 1.3f},       // 1 + 0.2 + 0.1
        {Talent::AddPlayerSpeed, nullptr, 1.2f},  // ... and only for itself
        {Talent::AddPlayerSpeed, &other, 1.2f},   // any other model: none
        {Talent::AddCD, nullptr, 1.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(m.GetFactor(c.type, c.skill), c.want) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(m.GetCalculateCoinFactor(), 1.f);
    // The pre-battle speed bonus refreshes the hero: 2.6 × 1.3.
    EXPECT_NEAR(m.Speed(), 2.6f * 1.3f, 1e-5f);
}

TEST_F(PlayerModels, SetAppliesAbsoluteValuesThroughTheFactors) {
    PlayerModel& m = Make(2002);
    m.AddPassiveSkillFactor(Talent::AddLuck, 0.5f);
    // Luck is set to 30 and then multiplied by its factor of 1.5. Each call here sets one value
    // and passes zero for the other two.
    m.Set(30, 0, 0.f);
    EXPECT_EQ(m.Luck(), 45);
    m.Set(0, 90, 0.f);
    EXPECT_EQ(m.HpLimit(), 90);
    m.Set(0, 0, 4.f);
    EXPECT_FLOAT_EQ(m.Speed(), 4.f);
    m.Set(0, 0, 0.0005f);  // too small to count
    EXPECT_FLOAT_EQ(m.Speed(), 4.f);
}

TEST_F(PlayerModels, LifeRecoversOnItsTimerOnlyWithABonusAndOnlyUnpaused) {
    PlayerModel& plain = Make(2002);
    plain.Change(-50);
    // Long enough for two ticks at 15 s apart, so the unchanged life shows that the ticks heal
    // nothing, not that none came.
    Pass(31);
    EXPECT_EQ(plain.Hp(), 50);  // factor 1: the tick heals 0

    PlayerModel& m = Make(2002);
    m.AddPassiveSkillFactor(Talent::RecoverLife, 0.1f);
    // If a second recovery task were added, the first tick would heal twice and life would reach
    // 70 instead of 60.
    m.Init();  // a second start keeps a single tick
    m.Change(-50);
    // Stops just short of the 15 s tick. The next second crosses it and heals 0.1 × 100 = 10.
    Pass(14.5);
    EXPECT_EQ(m.Hp(), 50);
    Pass(1);
    EXPECT_EQ(m.Hp(), 60);
    // Paused time must not count: 30 s would otherwise hold two ticks. After the resume, 15 s more
    // bring exactly one.
    timer->Pause(true);
    Pass(30);
    EXPECT_EQ(m.Hp(), 60);
    timer->Pause(false);
    Pass(15);
    EXPECT_EQ(m.Hp(), 70);

    // A dead hero stays dead until revived.
    m.Change(-1000);
    Pass(30);
    EXPECT_EQ(m.Hp(), 0);
    EXPECT_TRUE(m.IsDie());
}

TEST_F(PlayerModels, DisposeStopsTheRecoveryAndDropsTheBattleBonuses) {
    PlayerModel& m = Make(2002);
    m.AddPassiveSkillFactor(Talent::RecoverLife, 0.1f);
    // Read after the model is set up, so its recovery task is included and must be the single one
    // that goes.
    const size_t tasks = timer->TaskCount();
    m.Dispose();
    EXPECT_EQ(timer->TaskCount(), tasks - 1);
    EXPECT_TRUE(m.PassiveSkillFactors().empty());
    EXPECT_EQ(m.Table(), nullptr);
    m.Change(-10);  // a late hit on a disposed hero is ignored
    EXPECT_TRUE(gameOvers.empty());
}

}  // namespace
