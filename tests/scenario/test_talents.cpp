/*
 * Follows a talent from its purchase to the next battle: bought levels must raise the hero's
 * factors, and a reset must take them away again. Talents() comes first, because it brings the
 * game to the play state, waits for the stage and pays in the coins; StartedHero() then starts
 * stage 101 on that stage.
 */
#include "GameFixture.h"
#include "progression/TalentMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"

namespace {

using Type = Game::GlobalEnum::TalentType;

class TalentBattle : public GameFixture {
  protected:
    // The home screen's talent manager with coins to spend.
    Game::TalentMgr& Talents() {
        h.RunFrames(10);
        PressStart();
        EXPECT_GE(RunUntilState("GamePlayState"), 0);
        // The stage may come some frames after the play state. The cap of 600 frames ends the wait
        // if it never does.
        for (int i = 0; i < 600 && !Stage(); ++i)
            h.RunFrames(1);
        auto* talents = World()->Context().TryGet<Game::TalentMgr>();
        EXPECT_NE(talents, nullptr) << "the play state builds the talent manager";
        World()->Context().Get<Game::UserModel>()->ChangeCoin(100000, false);
        return *talents;
    }
    // The level counts from 0: two purchases of 20001 read entry 1, a single purchase of 20003
    // reads entry 0.
    float Bonus(int id, int level) {
        auto* tables = World()->Context().Get<Game::TableManager>();
        return tables->GetTableById<Game::TalentTableTable>(id)
            ->GradeValuePercent[static_cast<size_t>(level)];
    }
    Game::PlayerModel& StartedHero() {
        // StartBattle() answers with a text that is empty on success and otherwise gives the
        // reason for the refusal.
        EXPECT_EQ(Game::App::StartBattle(*World(), 101, 0), "");
        for (int i = 0; i < 600 && !Stage()->CurPlayerEntity(); ++i)
            h.RunFrames(1);
        return *Stage()->CurPlayerModel();
    }
};

TEST_F(TalentBattle, BoughtTalentsRaiseTheHerosFactorsInTheNextBattle) {
    Game::TalentMgr& talents = Talents();
    ASSERT_TRUE(talents.LevelUpInfo(20001, true));
    ASSERT_TRUE(talents.LevelUpInfo(20001, true));
    ASSERT_TRUE(talents.LevelUpInfo(20003, true));
    Game::PlayerModel& hero = StartedHero();
    EXPECT_FLOAT_EQ(hero.GetFactor(Type::AddAtk, nullptr), 1.f + Bonus(20001, 1));
    // Hero 2001's own passive adds a tenth of life on top.
    EXPECT_FLOAT_EQ(hero.GetFactor(Type::AddHpLimit, nullptr), 1.f + Bonus(20003, 0) + 0.1f);
    EXPECT_FLOAT_EQ(hero.GetFactor(Type::AddLuck, nullptr), 1.f) << "never bought";
    EXPECT_GT(hero.HpLimit(), hero.Table()->LifeValue) << "the life limit grows with the talent";
}

TEST_F(TalentBattle, AResetHeroFightsWithoutTheTalentsItGaveBack) {
    Game::TalentMgr& talents = Talents();
    ASSERT_TRUE(talents.LevelUpInfo(20001, true));
    talents.ResetTalent();
    EXPECT_FLOAT_EQ(StartedHero().GetFactor(Type::AddAtk, nullptr), 1.f);
}

}  // namespace
