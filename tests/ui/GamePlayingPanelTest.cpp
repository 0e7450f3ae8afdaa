#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/GlobalEnum.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/GamePausePanel.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"

namespace hud_test {
namespace {

using DropType = Game::GlobalEnum::DropType;
using TalentType = Game::GlobalEnum::TalentType;

std::vector<int> Amounts(const std::deque<Game::ExpAdd>& queue) {
    std::vector<int> out;
    for (const Game::ExpAdd& e : queue)
        out.push_back(e.AddVaule);
    return out;
}

class GamePlayingPanelTest : public HudFixture {
  protected:
    void SetUp() override {
        ASSERT_FLOAT_EQ(hero->GetFactor(TalentType::AddExp), 1.f) << "the hero's experience is scaled";
        hero->SetTotalExp(5);
        ASSERT_NE(OpenHud(), nullptr);
        ASSERT_NE(View(), nullptr);
    }
    float Bar() const { return View()->PlayerLevelBar() ? View()->PlayerLevelBar()->fillAmount : -1.f; }
    std::string Text(engine::Text* t) const { return t ? t->text : "<none>"; }
    void PressPause() { View()->PauseBtn()->Press(); }
    // A clip is made on a later frame once something plays it, and a short one may be over already:
    // frames run until it is there, for at most a few seconds.
    bool Played(int id) {
        auto* audio = world->Context().Get<Game::AudioMgr>();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!audio->CachedClip(std::to_string(id)) && std::chrono::steady_clock::now() < until)
            Frames(1);
        return audio->CachedClip(std::to_string(id)) != nullptr;
    }
};

TEST_F(GamePlayingPanelTest, OpensWithTheHeroesNumbersAndTheBattleMusic) {
    EXPECT_EQ(Text(View()->PlayerLevel()), "1");
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_EQ(Text(View()->KillCount()), "0");
    EXPECT_EQ(Text(View()->CoinCount()), "0");
    EXPECT_FALSE(View()->showPassitiveSkill);
    EXPECT_TRUE(Played(600002));
}

TEST_F(GamePlayingPanelTest, AGainOverTwoLevelsIsSplitAndAppliedOneLevelUpAtATime) {
    Drop(DropType::Exp, 40);  // 5 + 40 = 45: the rest of level 1, all of level 2, 15 into level 3
    EXPECT_EQ(hero->TotalExp(), 10);
    EXPECT_EQ(Amounts(hud->ExpLevelUpQueue()), (std::vector<int>{20, 15}));
    EXPECT_EQ(hero->Lv(), 1);

    Seconds(0.6);  // the bar fills, the level rises, the choice opens and waits
    EXPECT_EQ(hero->Lv(), 2);
    ASSERT_NE(LevelUp(), nullptr);
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(Amounts(hud->ExpLevelUpQueue()), (std::vector<int>{20, 15}));

    ASSERT_TRUE(ClickOffer(40001));  // the choice lets the next part in
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(hero->TotalExp(), 30);
    Seconds(1.2);  // the first screen closes, the bar fills again, the second level's screen opens
    EXPECT_EQ(hero->Lv(), 3);
    ASSERT_NE(LevelUp(), nullptr);
    EXPECT_EQ(levelUpOpens, 2);
    ASSERT_TRUE(ClickOffer(30002));
    EXPECT_EQ(levelUps, 2);
    Seconds(0.5);
    EXPECT_FALSE(LevelUpOnScreen());
    EXPECT_EQ(skillUps, (std::vector<int>{40001, 30002}));
    EXPECT_EQ(hero->TotalExp(), 45);
    EXPECT_EQ(hero->CurLevelExp(), 15);
    EXPECT_TRUE(hud->ExpLevelUpQueue().empty());
    EXPECT_FLOAT_EQ(Bar(), 0.5f);  // 15 of 30
    EXPECT_EQ(Text(View()->PlayerLevel()), "3");
    EXPECT_TRUE(Played(620003));
    EXPECT_TRUE(Played(620010));
}

TEST_F(GamePlayingPanelTest, ALevelUpWhileAScreenIsUpWaitsForItAndIsNotLost) {
    hero->Change(0, 0, 0.f, 0, 0, 1);
    hero->Change(0, 0, 0.f, 0, 0, 1);  // while the first screen opens
    Seconds(0.6);
    ASSERT_NE(LevelUp(), nullptr);
    EXPECT_EQ(levelUpOpens, 1);
    EXPECT_EQ(hud->PendingLevelUps(), 1);
    PressPause();  // the screen holds the pause
    EXPECT_EQ(pauses, (std::vector<bool>{true}));

    ASSERT_TRUE(ClickOffer(40003));
    Seconds(0.8);  // the first closes; the second opens on the next frame
    ASSERT_NE(LevelUp(), nullptr);
    EXPECT_EQ(levelUpOpens, 2);
    EXPECT_EQ(hud->PendingLevelUps(), 0);
    ASSERT_TRUE(ClickOffer(40003));
    Seconds(0.6);
    EXPECT_FALSE(LevelUpOnScreen());
    EXPECT_EQ(levelUpOpens, 2);
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(GamePlayingPanelTest, AGainInsideTheLevelIsOneAmountAndNoLevelUp) {
    Drop(DropType::Exp, 3);
    Seconds(0.5);
    EXPECT_EQ(hero->TotalExp(), 8);
    EXPECT_EQ(hero->Lv(), 1);
    EXPECT_EQ(levelUps, 0);
    EXPECT_TRUE(hud->ExpLevelUpQueue().empty());
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
}

TEST_F(GamePlayingPanelTest, APickUpDuringTheBarFinishesItsLevelUpFirst) {
    Drop(DropType::Exp, 5);  // fills level 1; the level rises when the bar is full
    Frames(3);
    ASSERT_TRUE(hud->BarTweening());
    ASSERT_EQ(hero->Lv(), 1);
    Drop(DropType::Exp, 3);
    EXPECT_EQ(hero->Lv(), 2);
    EXPECT_EQ(hero->TotalExp(), 13);
    Seconds(0.6);
    EXPECT_NE(LevelUp(), nullptr);
    EXPECT_EQ(levelUps, 0);
}

TEST_F(GamePlayingPanelTest, ExperiencePastTheLastLevelLeavesTheHeroAtTheTop) {
    engine::LogCapture log;
    Drop(DropType::Exp, 100);  // beyond the last row: dropped
    Seconds(0.5);
    EXPECT_EQ(hero->TotalExp(), 5);
    EXPECT_EQ(hero->Lv(), 1);

    hero->SetLv(3);
    hero->SetTotalExp(55);
    hero->AddPassiveSkillFactor(TalentType::AddExp, 0.5f);
    Drop(DropType::Exp, 4);  // 6 after the bonus: a full last level
    Seconds(0.5);
    EXPECT_EQ(hero->Lv(), 3);
    EXPECT_EQ(hero->CurLevelExp(), 30);
    EXPECT_FLOAT_EQ(Bar(), 1.f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no level row"));
}

TEST_F(GamePlayingPanelTest, TheClockShowsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (Case c : {Case{599, "09:59"}, Case{600, "10:00"}, Case{5, "00:05"}}) {
        Game::EventManager::GameStageTimeChangedEvent.BroadCastEvent(c.seconds);
        EXPECT_EQ(Text(View()->GameTimeText()), c.text) << c.seconds;
    }
}

TEST_F(GamePlayingPanelTest, DropsReachTheHero) {
    Drop(DropType::Coin, 25);
    EXPECT_EQ(hero->Coin(), 25);
    EXPECT_EQ(Text(View()->CoinCount()), "25");
    EXPECT_TRUE(Played(620004));

    hero->SetHp(hero->HpLimit() - 5);
    Drop(DropType::Hp, 80);
    EXPECT_EQ(hero->Hp(), hero->HpLimit());
    EXPECT_TRUE(Played(620005));

    const int luck = hero->Luck();
    Drop(DropType::Luck, 10);
    EXPECT_EQ(hero->Luck(), luck + 10);

    Drop(DropType::TreasureBox, 1);
    Seconds(0.3);
    EXPECT_NE(Box(), nullptr);
    EXPECT_TRUE(tips.empty());

    Game::EventManager::PlayerKillMonsterCountChangedEvent.BroadCastEvent(12);
    EXPECT_EQ(Text(View()->KillCount()), "12");
}

TEST_F(GamePlayingPanelTest, AfterTheEndALevelIsShownButNothingOpensAndPauseOnlyPauses) {
    stage->OnGameOver(false);
    pauses.clear();
    hero->Change(0, 0, 0.f, 0, 0, 1);
    EXPECT_EQ(Text(View()->PlayerLevel()), "2");
    Drop(DropType::TreasureBox, 1);
    Seconds(0.3);
    EXPECT_FALSE(LevelUpOnScreen());
    EXPECT_EQ(Box(), nullptr);

    PressPause();
    PressPause();
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
}

TEST_F(GamePlayingPanelTest, PauseOpensThePauseScreenWhichTheKeysCloseAndFocusLossPausesWithoutIt) {
    auto pauseScreenShown = [this] {
        auto* p = ui->GetPanel<Game::GamePausePanel>();
        return p && ui->IsOpen(p) && !p->Closing();
    };
    Seconds(0.3);  // the pre-battle offer (no template here) has been asked for and is gone
    PressPause();
    Seconds(0.6);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_TRUE(pauseScreenShown());
    PressPause();  // on the screen: continue
    Seconds(0.6);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(pauseScreenShown());

    pauses.clear();
    h.SetFocus(false);
    Frames(1);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    h.SetFocus(true);
    Frames(1);
    h.SetFocus(false);
    Frames(1);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));  // back and lost again: still paused, once
    EXPECT_FALSE(pauseScreenShown());

    h.PressKey(SDL_SCANCODE_ESCAPE);  // the player asks for the pause screen
    Frames(1);
    h.ReleaseKey(SDL_SCANCODE_ESCAPE);
    Seconds(0.6);
    EXPECT_TRUE(pauseScreenShown());
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
    h.GetInput().PushButton(SDL_CONTROLLER_BUTTON_START, true);  // a controller's Start continues
    Seconds(0.6);
    EXPECT_FALSE(pauseScreenShown());
    EXPECT_EQ(pauses, (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace hud_test
