/*
 * Plays through the screens around a battle, namely the bonus offer before it, the pause screen
 * and the result screen, and checks payments, revives, stored bonuses and saving. A fake advert
 * service decides whether and when an advert counts as watched, so a test can let an answer arrive
 * after its panel or even the world is gone. Events for leaving and reviving are only counted,
 * which keeps the world alive for further checks. Most tests begin with StartBattle, which turns
 * the offer down, and then reach a result through Lose or the stage itself. Waits matter, because
 * panels count as shown only once their tween has finished.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "HudFixture.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/GameConfig.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "tables/rows/GameInitTable.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GamePausePanel.h"
#include "ui/battle/PreAdItem.h"
#include "ui/battle/PreGamePanel.h"
#include "ui/battle/RewardItem.h"
#include "ui/framework/AdvertService.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/SaveMgr.h"

namespace hud_test {
namespace {

using Game::AdKey;
using TalentType = Game::GlobalEnum::TalentType;
using RewardType = Game::GlobalEnum::RewardType;

// Answers every advert as the test says: at once (earned or not), or held until Answer.
class FakeAdverts : public Game::AdvertService {
  public:
    // The request is recorded before any answer, so a test sees it even when the callback runs
    // within this call. With no preset answer the callback stays in the queue until the test calls
    // Answer.
    void PlayAd(AdKey key, std::function<void(bool)> callback) override {
        asked.push_back(key);
        pending.push_back(std::move(callback));
        if (answer)
            Answer(*answer);
    }
    // Answers all requests held so far with the same result. The list is moved out first because a
    // callback may ask for another advert; that request then lands in the emptied queue and not in
    // the vector being walked.
    void Answer(bool earned) {
        auto list = std::move(pending);
        pending.clear();
        for (auto& cb : list)
            cb(earned);
    }
    // Three states: true for a watched advert, false for one closed early, and empty to hold the
    // callbacks back. Tests call reset() for the last one.
    std::optional<bool> answer = true;
    // Collects the key of each request until a test clears it; a refused or unanswered advert is
    // listed too.
    std::vector<AdKey> asked;
    std::vector<std::function<void(bool)>> pending;
};

// The HUD over stage 101, reached but not cleared, with a profile (no coins, no tickets), the map manager,
// the pre-battle offer's template and a fake advert service. Leaving the battle is counted, not carried out.
class BattleEndPanelsTest : public HudFixture {
  protected:
    // Puts the profile and the map manager into the context before the stage is injected, since
    // injection draws on what is installed there. The profile starts at stage 101 with the guide
    // finished, so the tutorial's bonuses stay out unless a test turns them on.
    BattleEndPanelsTest() : HudFixture(true) {
        Injection::Context& ctx = world->Context();
        Injection::Injector& injector = *world->GetInjector();
        user = world->Create<Game::UserModel>();
        ctx.Install(user);
        injector.Inject(user);
        Game::UserInfo info;
        info.MapId = 101;
        info.FinishGuide = true;
        info.AudioState = true;
        user->Init(info, ctx.Get<Game::TableManager>()->GetTableById<Game::GameInitTable>(
                             Game::GameConfig::GameInitId));
        mapMgr = world->Create<Game::SceneMapMgr>();
        ctx.Install(mapMgr);
        injector.Inject(mapMgr);
        // The stage reads the map manager it unlocks the next stage with.
        injector.Inject(stage);
    }
    // The HUD is not opened here, because the offer follows it and each test decides how to treat
    // that. The advert service is registered by pointer to a member, so TearDown has to remove it
    // before the fixture is destroyed.
    void SetUp() override {
        Game::AdvertService::Install(&ads);
        Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::EN);
        leaves_ = Game::EventManager::GameLeaveEvent.Subscribe([this] { ++leaves; });
        relifes_ = Game::EventManager::GameRelifeEvent.Subscribe([this] { ++relifes; });
    }
    void TearDown() override {
        // The callbacks capture the fixture, so they are released before its counters go away.
        leaves_.Release();
        relifes_.Release();
        Game::AdvertService::Uninstall(&ads);
        Game::LanguageMgr::ChangeType(before_);
    }

    // Opens the HUD and waits for the pre-battle offer that follows it.
    Game::PreGamePanel* OpenHudAndOffer() {
        if (!OpenHud())
            return nullptr;
        Seconds(0.8);
        return Shown<Game::PreGamePanel>();
    }
    // Opens the HUD and turns the pre-battle offer down.
    void StartBattle() {
        // The pause record is cleared at the end, so the offer's own pause and resume do not show
        // up in later expectations. An ASSERT that fails in here ends only this helper, not the
        // test that called it.
        Game::PreGamePanel* offer = OpenHudAndOffer();
        ASSERT_NE(offer, nullptr);
        Press(offer->View()->CloseBtn());
        Seconds(0.6);
        ASSERT_EQ(Shown<Game::PreGamePanel>(), nullptr);
        pauses.clear();
    }
    // Broadcasts the result event directly instead of ending the stage, so a test can lose several
    // times in one battle. The wait covers the panel's opening.
    void Lose() {
        Game::EventManager::GameResultShowEvent.BroadCastEvent(false);
        Seconds(0.8);
    }
    template <class T>
    T* Shown() const {
        // Counts a panel as shown only when it is open and in neither tween. During opening and
        // closing the result is null, although the panel object still exists and GetPanel returns
        // it.
        T* p = ui->GetPanel<T>();
        return p && ui->IsOpen(p) && !p->Opening() && !p->Closing() ? p : nullptr;
    }
    Game::GameOverPanel* Over() const { return Shown<Game::GameOverPanel>(); }
    // Reports a missing button as a failure and returns, so the null pointer is not followed.
    static void Press(Game::UIButton* b) {
        ASSERT_NE(b, nullptr);
        b->Press();
    }
    // A missing object counts as inactive. An expectation of false would therefore also hold for
    // an absent object, so tests pair it with an expectation of true for the counterpart.
    static bool Active(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    // Reduces the rewards to pairs of id and amount for easy comparison. Requires a shown result
    // panel, since the panel is used without a null check.
    std::vector<std::pair<int, int>> ListedRewards() const {
        std::vector<std::pair<int, int>> list;
        for (const Game::RewardInfo& r : Over()->MapRewardInfos())
            list.emplace_back(r.RewardId, r.Num);
        return list;
    }

    FakeAdverts ads;
    Game::UserModel* user = nullptr;
    Game::SceneMapMgr* mapMgr = nullptr;
    // Counted from the events; tests use them to show that something happened exactly once or not
    // at all.
    int leaves = 0;
    int relifes = 0;

  private:
    // Taken at construction, before SetUp changes the global language.
    Game::LanguageMgr::LanguageType before_ = Game::LanguageMgr::NowType();
    Game::EventHandle leaves_;
    Game::EventHandle relifes_;
};

// The defeat lists 30 + 140 = 170 coins, and the advert doubles the whole sum to 340, not just the
// stage's part.
TEST_F(BattleEndPanelsTest, ADefeatPaysTheStageCoinsWithThePickedUpOnesThenLeavesHalfASecondLater) {
    struct Case {
        const char* name;
        bool doubled;
        int coins;
    };
    StartBattle();
    Game::EventManager::PlayerCoinChangedEvent.BroadCastEvent(140);
    // The amounts hold only with a coin factor of 1, so this is made sure of first.
    ASSERT_FLOAT_EQ(hero->GetCalculateCoinFactor(), 1.f);
    for (const Case& c : {Case{"back home", false, 170}, Case{"doubled", true, 340}}) {
        SCOPED_TRACE(c.name);
        // The profile keeps the coins of the previous case, so each case measures the difference:
        // the first goes from 0 to 170, the second from 170 to 510.
        const int before = user->ReleaseCoin();
        leaves = 0;
        Lose();
        ASSERT_NE(Over(), nullptr);
        Game::GameOverPanelView* v = Over()->View();
        EXPECT_TRUE(Active(v->Fail()));
        EXPECT_FALSE(Active(v->Success()));
        // Stage 101's defeat: 30 coins and the kills; the 140 picked up come on top.
        EXPECT_EQ(ListedRewards(), (std::vector<std::pair<int, int>>{{50001, 170}, {50006, 0}}));
        Press(c.doubled ? v->FailDoubleBtn() : v->FailBackToMainBtn());
        EXPECT_EQ(user->ReleaseCoin() - before, c.coins);
        if (c.doubled) {
            EXPECT_EQ(ads.asked.back(), AdKey::reward_double);
        }
        // Brackets the delay: no leave after 0.4 s, one leave after 0.6 s in total.
        Seconds(0.4);
        EXPECT_EQ(leaves, 0);
        Seconds(0.2);
        EXPECT_EQ(leaves, 1);
        // The world would go with the leave; here the panel closes for the next case.
        ui->ClosePanel<Game::GameOverPanel>();
        Seconds(0.6);
    }
}

TEST_F(BattleEndPanelsTest, EveryButtonPressedWhileThePanelLeavesPaysNothingMoreAndLeavesOnce) {
    StartBattle();
    Game::EventManager::PlayerCoinChangedEvent.BroadCastEvent(140);
    Lose();
    ASSERT_NE(Over(), nullptr);
    Game::GameOverPanelView* v = Over()->View();
    // From here on adverts stay unanswered, so the double is still pending when the other buttons
    // are pressed.
    ads.answer.reset();
    Press(v->FailDoubleBtn());  // its advert is still playing
    // This press pays the plain 170 and starts the leave. What follows must neither pay again nor
    // ask for an advert, so the list of requests keeps its single entry.
    Press(v->FailBackToMainBtn());
    Press(v->FailBackToMainBtn());
    Press(v->FailDoubleBtn());
    Press(v->AdRelifeBtn());
    ads.Answer(true);  // the first double arrives late
    EXPECT_EQ(user->ReleaseCoin(), 170);
    EXPECT_EQ(ads.asked, (std::vector<AdKey>{AdKey::reward_double}));
    EXPECT_EQ(relifes, 0);
    Seconds(1.0);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(user->ReleaseCoin(), 170);
}

// The revive count belongs to the battle, not to one showing of the panel. The two recorded
// adverts in the end also fix the limit at two.
TEST_F(BattleEndPanelsTest, TwoRevivesPerBattleThenTheTipAndNoAdvert) {
    StartBattle();
    for (int i = 1; i <= Game::GameOverPanel::ReLifeMax; ++i) {
        SCOPED_TRACE(i);
        Lose();
        ASSERT_NE(Over(), nullptr);
        Press(Over()->View()->AdRelifeBtn());
        EXPECT_EQ(relifes, i);
        Seconds(0.8);
        EXPECT_EQ(Over(), nullptr);
        // The panel is closed at this point and Over returns null, so the count is read from the
        // panel object itself, which outlives its closing.
        EXPECT_EQ(ui->GetPanel<Game::GameOverPanel>()->CurReLifeCount(), i);
    }
    // The third defeat finds the revives used up: the button gives a tip without asking for an
    // advert, and the panel stays open so the player can still leave.
    Lose();
    ASSERT_NE(Over(), nullptr);
    tips.clear();
    Press(Over()->View()->AdRelifeBtn());
    EXPECT_EQ(tips, (std::vector<std::string>{"No revives left in this battle"}));
    EXPECT_EQ(ads.asked, (std::vector<AdKey>{AdKey::reborn, AdKey::reborn}));
    EXPECT_EQ(relifes, 2);
    EXPECT_NE(Over(), nullptr);
    EXPECT_EQ(user->ReleaseCoin(), 0);
}

// Goes through refusal, ticket and success on one and the same panel. An attempt that grants
// nothing must not use up a revive, so the count is 0 after the refusals and 1 after the first
// watched advert.
TEST_F(BattleEndPanelsTest, ARefusedAdvertOrATicketChangesNothingAndKeepsTheRevives) {
    StartBattle();
    Lose();
    ASSERT_NE(Over(), nullptr);
    ads.answer = false;  // closed before its end
    tips.clear();
    Press(Over()->View()->AdRelifeBtn());
    Press(Over()->View()->FailDoubleBtn());
    EXPECT_EQ(tips.size(), 2u);
    EXPECT_EQ(relifes, 0);
    EXPECT_EQ(Over()->CurReLifeCount(), 0);
    EXPECT_FALSE(Over()->Paid());
    EXPECT_EQ(user->ReleaseCoin(), 0);

    // With a ticket the exchange stands in for the advert; until it exists nothing is granted.
    user->ChangeAdTicket(1);
    ads.asked.clear();
    Press(Over()->View()->AdRelifeBtn());
    EXPECT_TRUE(ads.asked.empty());
    EXPECT_EQ(relifes, 0);
    EXPECT_EQ(user->AdTicket(), 1);

    // Takes the ticket away again, so that the button goes back to asking for an advert.
    user->ChangeAdTicket(-1);
    ads.answer = true;
    Seconds(0.1);
    Press(Over()->View()->AdRelifeBtn());
    EXPECT_EQ(relifes, 1);
    EXPECT_EQ(ui->GetPanel<Game::GameOverPanel>()->CurReLifeCount(), 1);
}

// Covers two ways of losing the receiver of a late answer: the panel closes while the battle goes
// on, or the whole world is disposed of. In both cases a watched advert must grant nothing.
TEST_F(BattleEndPanelsTest, AnAdvertAnswerAfterThePanelClosedOrTheBattleWasLeftGrantsNothing) {
    StartBattle();
    Lose();
    ASSERT_NE(Over(), nullptr);
    ads.answer.reset();
    Press(Over()->View()->AdRelifeBtn());
    ui->ClosePanel<Game::GameOverPanel>();
    Seconds(0.6);
    ads.Answer(true);
    EXPECT_EQ(relifes, 0);
    EXPECT_EQ(ui->GetPanel<Game::GameOverPanel>()->CurReLifeCount(), 0);

    Lose();
    ASSERT_NE(Over(), nullptr);
    Press(Over()->View()->FailDoubleBtn());
    world->Dispose();  // the battle is left with the advert still playing
    // One frame runs on the disposed world before the answer comes. Afterwards only the fixture's
    // own counter is read, not the panel or the profile, which belonged to that world.
    h.RunFrames(1);
    ads.Answer(true);
    EXPECT_EQ(leaves, 0);
}

TEST_F(BattleEndPanelsTest, AVictoryUnlocksTheNextStageAndPaysTheFirstClearRewards) {
    StartBattle();
    // Ends the battle through the stage, unlike Lose, because the unlocking and the wait before
    // the result are the stage's work. The result is absent after 1.9 s and shown after 2.9 s.
    stage->OnGameOver(true);
    Seconds(1.9);
    EXPECT_EQ(Over(), nullptr);  // the stage waits before it shows the result
    Seconds(1.0);
    ASSERT_NE(Over(), nullptr);
    EXPECT_EQ(user->MapId(), 102);
    Game::GameOverPanelView* v = Over()->View();
    EXPECT_TRUE(Active(v->Success()));
    EXPECT_FALSE(Active(v->Fail()));
    // The amounts reappear in the profile below: 300 coins, 30 diamonds from 50005 and 10
    // fragments from 50002. The last entry has an amount of 0 and still takes up a line, which
    // makes five.
    EXPECT_EQ(ListedRewards(), (std::vector<std::pair<int, int>>{
                                   {50001, 300}, {50005, 30}, {50002, 10}, {50003, 5}, {50006, 0}}));
    // Five lines: the list grows to hold them and scrolls.
    EXPECT_TRUE(v->ListFits(true));
    int lines = 0;
    for (Game::RewardItem* item : v->RewardItems())
        if (item->GetObject().ActiveInHierarchy())
            ++lines;
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(v->RewardItems().front()->IconId(), "icon_ui_coin");

    // Nothing is paid by showing the list; the profile is checked after the button press.
    Press(v->SuccessBackToMainBtn());
    EXPECT_EQ(user->ReleaseCoin(), 300);
    EXPECT_EQ(user->Diamond(), 30);
    EXPECT_EQ(user->Fragment(), 10);
    Seconds(0.6);
    EXPECT_EQ(leaves, 1);
}

TEST_F(BattleEndPanelsTest, UpToFourRewardsKeepTheListsSizeAndLinesAreReused) {
    StartBattle();
    Lose();
    ASSERT_NE(Over(), nullptr);
    Game::GameOverPanelView* v = Over()->View();
    // Five equal entries suffice, as only the number of lines matters here. The view is filled
    // directly, so no second battle is needed.
    std::vector<Game::RewardInfo> five(5,
                                       Game::RewardInfo{50001, "icon_ui_coin", 1, RewardType::Coin, 13221});
    v->SetResult(true, 3, five);
    EXPECT_TRUE(v->ListFits(true));
    EXPECT_EQ(v->SuccessLevelTex()->text, "Lv 3");
    // Going from five to four entries crosses the limit: the list returns to its own size and the
    // fifth line is hidden, leaving four active.
    five.pop_back();
    v->SetResult(true, 3, five);
    EXPECT_FALSE(v->ListFits(true));
    int shown = 0;
    for (Game::RewardItem* item : v->RewardItems())
        shown += item->GetObject().ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    // No rewards: the screen stays as it was.
    v->SetResult(false, 9, {});
    EXPECT_TRUE(Active(v->Success()));
}

// The tutorial's values go in first and the chosen bonus after them. A bonus of the same type
// replaces the earlier value: pick-up range ends at 0.5, not at 0.95 + 0.5 = 1.45.
TEST_F(BattleEndPanelsTest, APreBattleBonusIsStoredAfterItsAdvertAndTheTutorialAddsItsOwnFirst) {
    struct Case {
        const char* name;
        bool tutorial;
        int item;  // the prefab's item, or -1 for a pick-up bonus asked for directly
        std::vector<std::pair<TalentType, float>> stored;
    };
    const Case cases[] = {
        {"attack", false, 0, {{TalentType::AddAtk, 0.2f}}},
        {"life in the tutorial",
         true,
         1,
         {{TalentType::AddCD, -0.9f}, {TalentType::AddPickUpRange, 0.95f}, {TalentType::AddHpLimit, 0.2f}}},
        {"pick-up in the tutorial replaces the tutorial's",
         true,
         -1,
         {{TalentType::AddCD, -0.9f}, {TalentType::AddPickUpRange, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bonuses are kept for the whole battle: the last case's go back to nothing.
        for (int t = static_cast<int>(TalentType::AddAtk); t <= static_cast<int>(TalentType::AddReLife); ++t)
            hero->AddPreSkillFactors(static_cast<TalentType>(t), 0.f);
        user->ChangeGuide(!c.tutorial);
        pauses.clear();
        ads.asked.clear();
        // Opened directly, because the HUD makes its offer only once per battle and this test
        // needs it once per case.
        ui->OpenPanel<Game::PreGamePanel>(std::make_shared<Game::PreGamePanelParam>());
        Seconds(0.8);
        Game::PreGamePanel* offer = Shown<Game::PreGamePanel>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(pauses, (std::vector<bool>{true}));
        if (c.item >= 0)
            Press(offer->View()->Items().at(static_cast<size_t>(c.item)));
        else
            offer->OnPreItemClick(TalentType::AddPickUpRange, 0.5f);
        EXPECT_EQ(ads.asked, (std::vector<AdKey>{AdKey::game_start}));
        Seconds(0.6);
        EXPECT_EQ(Shown<Game::PreGamePanel>(), nullptr);
        EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
        // Goes through the whole range of types and not just the expected ones, so a bonus stored
        // under a wrong type is noticed too.
        for (int t = static_cast<int>(TalentType::AddAtk); t <= static_cast<int>(TalentType::AddReLife);
             ++t) {
            const auto type = static_cast<TalentType>(t);
            float want = 0.f;
            for (const auto& [storedType, value] : c.stored)
                if (storedType == type)
                    want = value;
            // A type without an entry counts as 0, since the reset above may leave entries of 0
            // where other types have none.
            auto it = hero->PreSkillFactors().find(type);
            EXPECT_FLOAT_EQ(it == hero->PreSkillFactors().end() ? 0.f : it->second, want) << t;
        }
    }
}

// A refused advert keeps the offer open for another try, while closing it resumes the battle.
// Neither may store a bonus, hence the empty map.
TEST_F(BattleEndPanelsTest, TheOfferOpensOnceAfterTheHudAndClosingOrARefusalGivesNothing) {
    Game::PreGamePanel* offer = OpenHudAndOffer();
    ASSERT_NE(offer, nullptr);
    // The prefab's three bonuses: attack, life and move speed.
    ASSERT_EQ(offer->View()->Items().size(), 3u);
    EXPECT_EQ(offer->View()->Items()[2]->AddType, TalentType::AddPlayerSpeed);
    ads.answer = false;
    Press(offer->View()->Items()[0]);
    EXPECT_NE(Shown<Game::PreGamePanel>(), nullptr);
    Press(offer->View()->CloseBtn());
    Seconds(0.6);
    EXPECT_EQ(Shown<Game::PreGamePanel>(), nullptr);
    EXPECT_TRUE(hero->PreSkillFactors().empty());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Not again in this battle, even when the HUD shows again.
    hud->Hide();
    hud->Show();
    Seconds(0.8);
    // Asks the UI directly instead of using Shown, which would also return null for an offer that
    // is just opening.
    EXPECT_FALSE(ui->IsOpen(ui->GetPanel<Game::PreGamePanel>()));
}

// The sound button has to change three things together: the setting in the profile, the icon shown
// and the audio itself. Switching back must also leave the battle music playing.
TEST_F(BattleEndPanelsTest, ThePauseScreenContinuesAndSwitchesTheSound) {
    StartBattle();
    Game::AudioMgr* audio = world->Context().Get<Game::AudioMgr>();
    Press(View()->PauseBtn());
    Seconds(0.8);
    Game::GamePausePanel* pause = Shown<Game::GamePausePanel>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    Game::GamePausePanelView* v = pause->View();
    EXPECT_TRUE(Active(v->AudioOn()));
    EXPECT_FALSE(Active(v->AudioOff()));

    Press(v->AudioBtn());
    EXPECT_FALSE(user->AudioState());
    EXPECT_TRUE(Active(v->AudioOff()));
    EXPECT_FALSE(Active(v->AudioOn()));
    EXPECT_TRUE(audio->PausedAll());
    Press(v->AudioBtn());
    EXPECT_TRUE(user->AudioState());
    EXPECT_TRUE(Active(v->AudioOn()));
    EXPECT_FALSE(audio->PausedAll());
    // Sounds are looked up by their id as text, so the number is converted first.
    EXPECT_TRUE(audio->IsPlaying(std::to_string(Game::GameConfig::BattleBGM)));

    Press(v->GoonBtn());
    Seconds(0.6);
    EXPECT_EQ(Shown<Game::GamePausePanel>(), nullptr);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(leaves, 0);
}

// Leaving this way pays nothing, not even the 120 coins picked up. The leave is counted at once,
// without the half second of the result screen, and a second press adds none.
TEST_F(BattleEndPanelsTest, LeavingFromThePauseScreenSavesFirstAndPaysNothing) {
    StartBattle();
    Game::EventManager::PlayerCoinChangedEvent.BroadCastEvent(120);
    user->ChangeMaxMapId(105);  // held in memory only
    Press(View()->PauseBtn());
    Seconds(0.8);
    Game::GamePausePanel* pause = Shown<Game::GamePausePanel>();
    ASSERT_NE(pause, nullptr);
    Press(pause->View()->ExitBtn());
    Press(pause->View()->ExitBtn());
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(hero->ReallyDied());
    EXPECT_EQ(user->ReleaseCoin(), 0);
    // Reads the stored record back instead of asking the profile, which would show 105 even if
    // nothing had been saved.
    const std::string saved =
        world->Context().Get<Game::SaveMgr>()->LoadText(std::string(Game::GameConfig::UserInfo));
    // Exceptions are turned off, so unreadable text gives a discarded value; the next line then
    // fails and prints the text.
    const nlohmann::json record = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_TRUE(record.is_object()) << saved;
    EXPECT_EQ(record.value("MapId", 0), 105);
    // The hero counts as dead after the exit, so time is allowed for a result screen that must not
    // come.
    Seconds(0.6);
    EXPECT_EQ(Over(), nullptr);
}

TEST_F(BattleEndPanelsTest, AfterTheEndThePauseButtonOpensNoPauseScreen) {
    StartBattle();
    // A defeat through the stage itself, shown within 0.8 s. The pause button can still be pressed
    // under the result, so ignoring it is up to its handler.
    stage->OnGameOver(false);
    Seconds(0.8);
    ASSERT_NE(Over(), nullptr);
    Press(View()->PauseBtn());
    Seconds(0.8);
    EXPECT_FALSE(ui->IsOpen(ui->GetPanel<Game::GamePausePanel>()));
}

}  // namespace
}  // namespace hud_test
