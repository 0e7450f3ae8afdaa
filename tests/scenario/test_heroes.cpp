/*
 * Takes the game from its start screen to the play state and checks what becomes of hero levels, a
 * hang-up run and trial heroes after a restart or in a battle. The tests start with Home() and act
 * on the RoleChoicesMgr it returns. Some then call Reopen() for a new world built from the saved
 * profile, others Battle() for the PlayerModel of the chosen hero. A manager obtained before
 * Reopen() belongs to the world left behind, so the tests carry on with the reference that
 * Reopen() returns.
 */
#include <iostream>

#include "GameFixture.h"
#include "app/states/GameUnloadState.h"
#include "progression/RoleChoicesMgr.h"
#include "progression/TalentMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/SkillRows.h"

namespace {

using Game::RoleChoicesMgr;
using Type = Game::GlobalEnum::TalentType;

// The real game at its home screen, with its hero manager; restarts keep the same data folder.
class HeroRuns : public GameFixture {
  protected:
    void TearDown() override {
        // The log is read before the base class tears the fixture down. Info lines are left out,
        // and a test without failures prints nothing.
        if (HasFailure())
            for (const auto& l : h.log.Lines())
                if (l.level != engine::LogLevel::Info)
                    std::cerr << "game log: " << l.text << "\n";
        GameFixture::TearDown();
    }

    RoleChoicesMgr& Home() {
        h.RunFrames(10);
        PressStart();
        EXPECT_GE(RunUntilState("GamePlayState"), 0);
        return WaitForStage();
    }
    // The game closed and opened again `hours` later: a fresh world reads the stored profile.
    RoleChoicesMgr& Reopen(double hours = 0.0) {
        // Drops the states recorded by the run before, so that what is recorded from here on
        // belongs to the restart.
        states.clear();
        World()->Context().Get<Game::GameStateManager>()->SwitchToState<Game::States::GameUnloadState>();
        // The clock moves before the frames that lead back to the play state, so the new world
        // comes up at the later time: 25 hours are 90000 seconds.
        h.AdvanceClock(hours * 3600.0);
        EXPECT_GE(RunUntilState("GamePlayState"), 0);
        return WaitForStage();
    }
    // Waits at most 600 frames and stops as soon as there is a stage. The manager is looked up
    // after the wait, in the world that is current by then.
    RoleChoicesMgr& WaitForStage() {
        for (int i = 0; i < 600 && !Stage(); ++i)
            h.RunFrames(1);
        auto* heroes = World()->Context().TryGet<RoleChoicesMgr>();
        EXPECT_NE(heroes, nullptr) << "the play state builds the hero manager";
        return *heroes;
    }
    Game::UserModel& User() { return *World()->Context().Get<Game::UserModel>(); }
    // Levels the fighting hero with currencies to spare.
    int LevelFightingHero(RoleChoicesMgr& heroes, int levels) {
        User().ChangeFragment(1000);
        User().ChangeCoin(100000, false);
        const int id = heroes.CurFightingRole()->RoleId;
        // CurSelectRoleLevelUp takes no id and works on the selected hero, so the selection has to
        // come before the loop.
        heroes.SelectRole(id);
        for (int i = 0; i < levels; ++i)
            EXPECT_EQ(heroes.CurSelectRoleLevelUp(), 1) << "level " << i + 1;
        return id;
    }
    // An empty string from StartBattle means the battle was accepted. The player entity turns up
    // some frames later, hence the wait before its model is handed out.
    Game::PlayerModel& Battle(int hero) {
        EXPECT_EQ(Game::App::StartBattle(*World(), 101, hero), "");
        for (int i = 0; i < 600 && !Stage()->CurPlayerEntity(); ++i)
            h.RunFrames(1);
        return *Stage()->CurPlayerModel();
    }
    // Works out the expected bonus from the table row, independently of the battle code. With a
    // start of 0.1, a cardinality of 0.05 and LvAttribute[2] = 4, level 3 gives 0.1 + 0.05 * 4 =
    // 0.3. The level must be at least 1, because level - 1 is the index.
    float LevelBonus(int hero, Type type, int level) {
        const auto* row =
            World()->Context().Get<Game::TableManager>()->GetTableById<Game::RoleFragmentTable>(hero);
        // AttributeType and StartAttributePercent run in parallel: the index found in one is used
        // in the other.
        for (size_t i = 0; i < row->AttributeType.size(); ++i)
            if (row->AttributeType[i] == static_cast<int>(type))
                return row->StartAttributePercent[i] + row->CardinalityPercent * row->LvAttribute[level - 1];
        ADD_FAILURE() << "hero " << hero << " has no such attribute";
        return 0.f;
    }
};

TEST_F(HeroRuns, AHangUpLeftForADayIsFinishedAfterARestartAndPaysOnce) {
    RoleChoicesMgr& heroes = Home();
    for (const Game::RoleInfo* hero : heroes.GetUnlockRoles())
        ASSERT_TRUE(heroes.AddAutoRole(hero->RoleId));
    ASSERT_TRUE(heroes.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning));

    RoleChoicesMgr& later = Reopen(25.0);
    EXPECT_EQ(later.AutoRoleData().AutoState, RoleChoicesMgr::AutoFinished);
    EXPECT_EQ(later.RefreshDownTime(), 0);
    const std::vector<Game::RewardInfo> rewards = later.GetAutoReward();
    ASSERT_FALSE(rewards.empty());
    ASSERT_EQ(rewards[0].RewardType, Game::GlobalEnum::RewardType::Coin);
    // Read after the restart and just before the claim, so the difference below is the claim's
    // payment alone.
    const int coins = User().ReleaseCoin();
    // Asking for AutoFinished is what collects the reward; the same request returns false once it
    // has been collected.
    EXPECT_TRUE(later.ChangeAutoRoleState(RoleChoicesMgr::AutoFinished));
    EXPECT_EQ(User().ReleaseCoin(), coins + rewards[0].Num);
    EXPECT_FALSE(later.ChangeAutoRoleState(RoleChoicesMgr::AutoFinished)) << "taken already";

    // A second restart shows that the claim itself was stored: the run is idle, without heroes,
    // and has nothing left to collect.
    RoleChoicesMgr& again = Reopen(1.0);
    EXPECT_EQ(again.AutoRoleData().AutoState, RoleChoicesMgr::AutoIdle);
    EXPECT_TRUE(again.AutoRoleData().AutoRoleInfos.empty());
    EXPECT_FALSE(again.ChangeAutoRoleState(RoleChoicesMgr::AutoFinished));
    EXPECT_EQ(User().ReleaseCoin(), coins + rewards[0].Num) << "nothing paid twice";
}

TEST_F(HeroRuns, AHeroLevelledToThreeIsStillThreeAfterARestart) {
    RoleChoicesMgr& heroes = Home();
    const int id = LevelFightingHero(heroes, 3);
    RoleChoicesMgr& reopened = Reopen();
    ASSERT_NE(reopened.GetRoleInfo(id), nullptr);
    EXPECT_EQ(reopened.GetRoleInfo(id)->CurLevel(), 3);
    EXPECT_EQ(reopened.CurFightingRole()->RoleId, id);
}

TEST_F(HeroRuns, TheFightingHerosLevelAddsToItsFactorsInTheNextBattle) {
    RoleChoicesMgr& heroes = Home();
    const int id = LevelFightingHero(heroes, 3);
    auto& talents = *World()->Context().Get<Game::TalentMgr>();
    ASSERT_TRUE(talents.LevelUpInfo(20001, true));
    const float talent = talents.GetTalentFactor(Type::AddAtk);
    // With a talent factor of zero, the sum below could not show whether the talent was counted.
    ASSERT_GT(talent, 0.f);

    Game::PlayerModel& hero = Battle(id);
    ASSERT_EQ(hero.Table()->Id, id);
    const float level = LevelBonus(id, Type::AddAtk, 3);
    EXPECT_FLOAT_EQ(hero.GetLevelUpFactor(Type::AddAtk), level);
    // The shares are added, not multiplied: a talent of 0.05, no passive and a level bonus of 0.3
    // make 1.35.
    EXPECT_FLOAT_EQ(hero.GetFactor(Type::AddAtk, nullptr),
                    1.f + talent + hero.GetPassiveFactor(Type::AddAtk) + level);

    // Every owned hero's own weapon may be offered; a locked hero's may not.
    auto inPool = [&](int skillId) {
        for (const auto* row : hero.ActiveSkillPool())
            if (row->Id == skillId)
                return true;
        return false;
    };
    for (const Game::RoleInfo& role : heroes.GetRoleInfos()) {
        const Game::RoleTableTable* row = heroes.GetRoleTable(role.RoleId);
        ASSERT_NE(row, nullptr);
        // The battle's own hero and weapons already carried are skipped; for the rest, being in
        // the pool must match being unlocked.
        if (role.RoleId != id && !hero.ContainSkill(row->ExclusiveSkillId)) {
            EXPECT_EQ(inPool(row->ExclusiveSkillId), !role.Lock) << "hero " << role.RoleId;
        }
    }
}

TEST_F(HeroRuns, ABattleOfAnotherHeroTakesThatHerosOwnLevelNotTheFightingOnes) {
    RoleChoicesMgr& heroes = Home();
    const int fighting = LevelFightingHero(heroes, 3);
    // Zero stands for "none found", and the assertion after the loop relies on it. Among several
    // candidates the last one wins.
    int other = 0;
    for (const Game::RoleInfo* role : heroes.GetUnlockRoles())
        if (role->RoleId != fighting)
            other = role->RoleId;
    ASSERT_NE(other, 0);
    Game::PlayerModel& hero = Battle(other);
    // Without this check an empty map would let the loop below pass with nothing compared.
    EXPECT_FALSE(hero.PlayerLevelUpFactors().empty()) << "the row names its attributes";
    for (auto [type, bonus] : hero.PlayerLevelUpFactors())
        EXPECT_FLOAT_EQ(bonus, 0.f) << static_cast<int>(type) << ": hero " << other << " is at level 0";
}

TEST_F(HeroRuns, ANewPlayerMayTryThreeLockedHeroesTodayAndAffordTheFirstLevel) {
    RoleChoicesMgr& heroes = Home();
    int trials = 0;
    for (const Game::RoleInfo& role : heroes.GetRoleInfos())
        if (role.CurDayFreeOneTime) {
            EXPECT_TRUE(role.Lock) << role.RoleId;
            ++trials;
        }
    EXPECT_EQ(trials, RoleChoicesMgr::freeUseMax);

    // No currencies are added here, unlike in LevelFightingHero, so the first level must be paid
    // from what a new profile owns.
    heroes.SelectRole(heroes.CurFightingRole()->RoleId);
    EXPECT_EQ(heroes.CurSelectRoleLevelUp(), 1) << "with the starting coins and fragments";
    EXPECT_EQ(heroes.CurSelectRoleLevelUp(), 0) << "the second level waits for more fragments";
}

}  // namespace
