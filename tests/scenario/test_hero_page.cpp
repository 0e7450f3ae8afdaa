/*
 * Walks the hero tab of the real home screen: levelling up, unlocking, trying a hero for an
 * advert, choosing the fighting hero, the pick sound and a language change. Input goes mostly
 * through the buttons, and results are read from the views, the hero manager, the user model and,
 * for battles, the stage's player model. The fixture records toasts and tracking events for the
 * length of a test. ReachHome has to come first, as it waits for the page and puts the recording
 * sink in place.
 */
#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/GameConfig.h"
#include "core/Tracking.h"
#include "core/events/EventManager.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedAdProvider.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "progression/UserModel.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/StageRows.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GameOverPanelView.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/ExChangePanelView.h"
#include "ui/home/HeroItem.h"
#include "ui/home/MainPagePanel.h"
#include "ui/home/RoleChoicesPanelView.h"
#include "ui/home/RoleLevelUpPanel.h"
#include "ui/home/RoleLevelUpPanelView.h"
#include "ui/home/RolePage.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"

namespace {

using Game::MainPagePanel;
using Game::RoleChoicesPanelView;
using Game::RoleInfo;
using Game::RoleLevelUpPanel;

// Keeps event names and descriptions in the order they were sent; scene info is dropped because no
// test here reads it.
class RecordingSink : public Game::TrackingSink {
  public:
    void ToSendEvent(const std::string& name, const std::string& des) override {
        events.emplace_back(name, des);
    }
    void SendSceneInfo(int) override {}
    std::vector<std::pair<std::string, std::string>> events;
};

// The real game at its home screen, on the hero tab's rules, with the toasts it shows.
class HeroPage : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The callback captures the fixture, so the handle is released in TearDown before the
        // fixture goes away.
        tips_ = Game::EventManager::TipEvent.Subscribe([this](const std::string& t) { tips.push_back(t); });
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& l : h.log.Lines())
                if (l.level != engine::LogLevel::Info)
                    std::cerr << "game log: " << l.text << "\n";
        // The sink is a member of the fixture, so the global pointer to it must be gone before the
        // fixture is destroyed. The sink found at installation, if there was one, is then put
        // back.
        Game::TrackingSink::Uninstall(&sink);
        if (previousSink_)
            Game::TrackingSink::Install(previousSink_);
        tips_.Release();
        GameFixture::TearDown();
    }

    // Looked up anew on each call, because a test may go through a battle and back to the home
    // screen. The result is null while the manager or page does not exist.
    Game::UIManager* Ui() { return World()->Context().TryGet<Game::UIManager>(); }
    Game::UserModel* User() { return World()->Context().TryGet<Game::UserModel>(); }
    Game::RoleChoicesMgr* Roles() { return World()->Context().TryGet<Game::RoleChoicesMgr>(); }
    MainPagePanel* Page() { return Ui() ? Ui()->GetPanel<MainPagePanel>() : nullptr; }
    RoleChoicesPanelView* Tab() { return Page() ? Page()->HeroPage().View() : nullptr; }
    // Open and past its transitions, so a press made once this is true meets a settled page.
    bool PageUp() { return Page() && Ui()->IsOpen(Page()) && !Page()->Opening() && !Page()->Closing(); }
    // A battle counts as running once the stage has a player model; BattleHero gives 0 before
    // that, which no check takes for a hero.
    bool Battling() { return Stage() && Stage()->CurPlayerModel() != nullptr; }
    int BattleHero() { return Battling() ? Stage()->CurPlayerModel()->Table()->Id : 0; }

    void WaitForHome() {
        for (int i = 0; i < 600 && !PageUp(); ++i)
            h.RunFrames(1);
        ASSERT_TRUE(PageUp()) << "the home screen never opened";
        // This runs again after a won battle. Without the comparison the second run would store
        // the fixture's own sink as the previous one, and TearDown would put back a pointer to a
        // dying object.
        if (Game::TrackingSink::Current() != &sink)
            previousSink_ = Game::TrackingSink::Current();
        Game::TrackingSink::Install(&sink);
        ASSERT_NE(Roles(), nullptr) << "the play state builds the hero manager";
        ASSERT_NE(Tab(), nullptr) << "the hero tab was not built";
    }
    void ReachHome() {
        h.RunFrames(10);
        PressStart();
        ASSERT_GE(RunUntilState("GamePlayState"), 0);
        WaitForHome();
    }
    // Waits without failing when the budget runs out, so callers follow it with their own check of
    // Battling.
    void WaitForBattle(int budget = 900) {
        for (int i = 0; i < budget && !Battling(); ++i)
            h.RunFrames(1);
    }
    // Exactly `n` of a currency.
    void SetFragments(int n) {
        // The model takes a change, not a total, so the difference is passed: from 4 to 10 it is
        // +6, from 10 to 0 it is -10. An equal balance needs no call.
        if (User()->Fragment() != n) {
            ASSERT_TRUE(User()->ChangeFragment(n - User()->Fragment()));
        }
    }
    void SetCoins(int n) {
        if (User()->ReleaseCoin() != n) {
            ASSERT_TRUE(User()->ChangeCoin(n - User()->ReleaseCoin(), false));
        }
    }
    // Clicks the hero's roster item, as a player picks it.
    void Pick(int heroId) {
        // Goes through the item's button, so the pick takes the same path as a player's. An id
        // missing from the roster is recorded as a failure, and the test runs on.
        for (Game::HeroItem* item : Tab()->Items())
            if (item->Id() == heroId) {
                item->Button()->Press();
                return;
            }
        ADD_FAILURE() << "hero " << heroId << " is not on the roster";
    }
    RoleLevelUpPanel* OpenLevelUp() {
        Tab()->LevelUpBtn()->Press();
        auto* panel = Ui()->GetPanel<RoleLevelUpPanel>();
        // The panel is fetched again every frame, because it may not exist until it has been
        // opened once. The result can still be null after 300 frames, so callers assert on it.
        for (int i = 0; i < 300 && !(panel && Ui()->IsOpen(panel) && !panel->Opening()); ++i) {
            h.RunFrames(1);
            panel = Ui()->GetPanel<RoleLevelUpPanel>();
        }
        EXPECT_TRUE(panel && Ui()->IsOpen(panel)) << "the level-up panel never opened";
        return panel;
    }
    // The ticket offer in front of an advert turned down: the advert is watched to its end.
    void WatchTheAdvert() {
        auto* exchange = Ui()->GetPanel<Game::ExChangePanel>();
        for (int i = 0; i < 120 && !(exchange && Ui()->IsOpen(exchange) && !exchange->Opening()); ++i) {
            h.RunFrames(1);
            exchange = Ui()->GetPanel<Game::ExChangePanel>();
        }
        ASSERT_TRUE(exchange && Ui()->IsOpen(exchange)) << "no ticket offer before the advert";
        // Turning the ticket down is what starts the advert. This returns right after the press,
        // so the caller has to run the frames in which the advert plays.
        exchange->View()->NoBtn()->Press();
    }
    // A won battle, and back to the home screen.
    void WinAndComeHome() {
        Stage()->CurPlayerModel()->HurtState(false);
        TurnDownPreBattleOffer();
        // The win is announced through the event instead of being fought, and the time after it
        // lets the result panel open before it is looked up.
        Game::EventManager::GameOverEvent.BroadCastEvent(true);
        Seconds(2.6);
        auto* over = Ui()->GetPanel<Game::GameOverPanel>();
        ASSERT_TRUE(over && Ui()->IsOpen(over));
        over->View()->SuccessBackToMainBtn()->Press();
        ASSERT_GE(RunUntilState("GamePlayState"), 0);
        // Waits until the page has settled again and makes sure the recording sink is still the
        // installed one.
        WaitForHome();
    }
    void StartStage() {
        Game::UserModel* user = User();
        // Filled up to the limit first, so that a lack of power cannot keep the stage from
        // starting.
        user->ChangePower(user->PowerLimit() - user->Power());
        Page()->OnStartBtnClick();
        WaitForBattle();
        ASSERT_TRUE(Battling());
    }
    static std::string Text(int id) { return Game::LanguageMgr::GetLanguage(id); }
    int TipCount(int id) { return static_cast<int>(std::count(tips.begin(), tips.end(), Text(id))); }
    // Looks at the whole hierarchy, so a button that is on inside a hidden parent counts as not
    // shown; null counts as not shown too.
    static bool Shown(const Game::UIButton* b) { return b && b->GetObject().ActiveInHierarchy(); }

    std::vector<std::string> tips;
    RecordingSink sink;

  private:
    Game::TrackingSink* previousSink_ = nullptr;
    Game::EventHandle tips_;
};

TEST_F(HeroPage, ALevelUpThroughThePanelCostsTheNextLevelsPriceUpToTheTop) {
    ReachHome();
    Pick(2001);
    ASSERT_EQ(Roles()->CurSelectRole()->RoleId, 2001);
    ASSERT_EQ(Roles()->CurSelectRole()->CurLevel(), 0);
    // Exactly the price of level 1: after one purchase both balances must be 0, which also sets up
    // the refused press that follows.
    SetFragments(10);
    SetCoins(100);
    RoleLevelUpPanel* panel = OpenLevelUp();
    ASSERT_NE(panel, nullptr);
    // A reference to the live view, so the checks after each press see what the panel has redrawn.
    const Game::RoleLevelUpPanelView& v = *panel->View();
    // Level 0 gives nothing yet; level 1 gives each attribute's starting bonus.
    EXPECT_EQ(v.Current().Lines(), (std::vector<std::string>{"Max life +0%", "Damage +0%"}));
    EXPECT_EQ(v.Next().Lines(), (std::vector<std::string>{"Max life +5%", "Damage +5%"}));
    EXPECT_EQ(v.Current().fragments->text, "10");
    EXPECT_EQ(v.Current().coins->text, "100");
    EXPECT_EQ(v.Current().LitStars(), 0);
    EXPECT_EQ(v.Next().LitStars(), 1);

    // One press has to reach the hero, both balances, the toast, the panel and the tab, with no
    // frame run in between.
    v.LevelUpBtn()->Press();
    EXPECT_EQ(Roles()->CurSelectRole()->CurLevel(), 1);
    EXPECT_EQ(User()->Fragment(), 0);
    EXPECT_EQ(User()->ReleaseCoin(), 0);
    EXPECT_EQ(TipCount(RoleLevelUpPanel::kLevelUpDoneText), 1);
    EXPECT_EQ(v.Current().LitStars(), 1) << "the panel redraws after the purchase";
    EXPECT_EQ(Tab()->LitStars(), 1) << "and so does the hero tab";
    EXPECT_EQ(Tab()->Items()[0]->LitPips(), 1);

    v.LevelUpBtn()->Press();  // nothing left to pay with
    EXPECT_EQ(Roles()->CurSelectRole()->CurLevel(), 1);
    // The refusal leaves the level at 1 and shows its own toast.
    EXPECT_EQ(TipCount(RoleLevelUpPanel::kNotAffordableText), 1);

    SetFragments(100000);
    SetCoins(100000);
    const int top = Roles()->CurSelectRole()->MaxLevel;
    // Bounded by the top level, so a press that stops working ends in the failed assert after the
    // loop instead of spinning forever.
    for (int i = 0; i < top && !Roles()->CurSelectRole()->IsMaxLevel(); ++i)
        v.LevelUpBtn()->Press();
    ASSERT_TRUE(Roles()->CurSelectRole()->IsMaxLevel());
    EXPECT_TRUE(v.Next().maxMark->ActiveInHierarchy()) << "the top level shows the mark, not a next level";
    EXPECT_FALSE(v.Current().price->ActiveInHierarchy());
    // Remembered to show that a press at the top level answers with a toast and takes nothing.
    const int fragments = User()->Fragment();
    v.LevelUpBtn()->Press();
    EXPECT_EQ(TipCount(RoleLevelUpPanel::kTopLevelText), 1);
    EXPECT_EQ(User()->Fragment(), fragments);

    v.CloseBtn()->Press();
    for (int i = 0; i < 120 && Ui()->IsOpen(panel); ++i)
        h.RunFrames(1);
    EXPECT_FALSE(Ui()->IsOpen(panel));
}

TEST_F(HeroPage, TheUnlockButtonBuysALockedHeroOnlyWithEnoughFragments) {
    ReachHome();
    Pick(2003);
    // Points at the manager's own record, so the Lock checks further down see the purchase without
    // a new lookup.
    const RoleInfo* role = Roles()->GetRoleInfo(2003);
    ASSERT_TRUE(role && role->Lock);
    ASSERT_TRUE(Shown(Tab()->UnlockBtn()));
    EXPECT_FALSE(Shown(Tab()->LevelUpBtn()));
    EXPECT_EQ(Tab()->UnlockPriceText()->text, std::to_string(role->LockCost));

    // One fragment short is the nearest refusal: the hero stays locked and the balance is
    // untouched. The second attempt pays the exact price and must leave 0.
    SetFragments(role->LockCost - 1);
    Tab()->UnlockBtn()->Press();
    EXPECT_TRUE(role->Lock);
    EXPECT_EQ(User()->Fragment(), role->LockCost - 1);
    EXPECT_EQ(TipCount(Game::RolePage::kNotEnoughFragmentsText), 1);

    SetFragments(role->LockCost);
    Tab()->UnlockBtn()->Press();
    EXPECT_FALSE(role->Lock);
    EXPECT_EQ(User()->Fragment(), 0);
    // Still 1 from the first attempt, so the successful purchase showed no such toast.
    EXPECT_EQ(TipCount(Game::RolePage::kNotEnoughFragmentsText), 1);
    EXPECT_FALSE(Shown(Tab()->UnlockBtn()));
    EXPECT_TRUE(Shown(Tab()->LevelUpBtn()));
    EXPECT_TRUE(Shown(Tab()->FightBtn()));
    EXPECT_FALSE(Tab()->Items()[2]->LockMark()->ActiveInHierarchy()) << "the roster redraws";
}

TEST_F(HeroPage, AFreeTrialPlaysTheTriedHeroOnceAndTheNextBattleIsTheFightingHeros) {
    ReachHome();
    RoleInfo* tried = nullptr;
    // Either hero will do as long as it is locked; when both are, the later one, 2005, is used.
    for (RoleInfo* r : {Roles()->GetRoleInfo(2004), Roles()->GetRoleInfo(2005)})
        if (r && r->Lock)
            tried = r;
    ASSERT_NE(tried, nullptr);
    // Ids are kept as plain numbers, so the checks during and after the battle can look the heroes
    // up afresh.
    const int fighting = Roles()->CurFightingRole()->RoleId;
    const int triedId = tried->RoleId;

    tried->CurDayFreeOneTime = false;
    Pick(triedId);
    EXPECT_FALSE(Shown(Tab()->TrialBtn()));
    // The button is hidden without a trial, so the handler is called directly to show that it
    // refuses by itself.
    Page()->HeroPage().OnTrialClick();
    EXPECT_EQ(TipCount(Game::RolePage::kNoTrialText), 1);
    EXPECT_TRUE(PageUp());

    tried->CurDayFreeOneTime = true;
    // Selecting the hero again after the flag changes makes the tab show the trial button.
    Roles()->SelectRole(triedId);
    ASSERT_TRUE(Shown(Tab()->TrialBtn()));
    const int power = User()->Power();
    // An advert left before its end gives no battle and keeps the trial.
    h.GetEngine().GetHost().ScriptedAdverts()->Queue(engine::AdOutcome::Skipped);
    Tab()->TrialBtn()->Press();
    WatchTheAdvert();
    // Time enough for a wrongly started battle to appear before the checks that none did, that the
    // page is still up and that the trial is unspent.
    Seconds(3.0);
    EXPECT_FALSE(Battling());
    EXPECT_TRUE(PageUp());
    EXPECT_TRUE(tried->CurDayFreeOneTime);
    Tab()->TrialBtn()->Press();
    WatchTheAdvert();
    WaitForBattle();
    ASSERT_TRUE(Battling());
    EXPECT_EQ(BattleHero(), triedId);
    EXPECT_EQ(Roles()->CurFightingRole()->RoleId, fighting) << "a trial does not change the fighting hero";
    EXPECT_FALSE(Roles()->GetRoleInfo(triedId)->CurDayFreeOneTime) << "the trial is used up";
    EXPECT_TRUE(Roles()->GetRoleInfo(triedId)->Lock);
    EXPECT_EQ(User()->Power(), power) << "a trial costs no power";
    // Finds the first try_hero event; its description must end with the id of the hero that was
    // tried.
    const auto tracked = std::find_if(sink.events.begin(), sink.events.end(),
                                      [](const auto& e) { return e.first == "try_hero"; });
    ASSERT_NE(tracked, sink.events.end());
    EXPECT_EQ(tracked->second, "英雄试玩点击 id:" + std::to_string(triedId));

    WinAndComeHome();
    // An ordinary stage after the trial must bring back the fighting hero, so the tried one was
    // used for a single battle.
    StartStage();
    EXPECT_EQ(BattleHero(), fighting);
}

TEST_F(HeroPage, ANewFightingHeroStartsTheNextStage) {
    ReachHome();
    const int before = Roles()->CurFightingRole()->RoleId;
    // Picks whichever of the two is not fighting now, so the press is a real change: 2001 gives
    // 2002, anything else gives 2001.
    const int chosen = before == 2001 ? 2002 : 2001;
    Pick(chosen);
    ASSERT_TRUE(Shown(Tab()->FightBtn()));
    Tab()->FightBtn()->Press();
    EXPECT_EQ(Roles()->CurFightingRole()->RoleId, chosen);
    EXPECT_FALSE(Shown(Tab()->FightBtn()));
    EXPECT_TRUE(Tab()->FightingMark()->ActiveInHierarchy());
    // Goes over the whole roster, so the old hero's mark must be gone as well as the new one's
    // shown.
    for (Game::HeroItem* item : Tab()->Items())
        EXPECT_EQ(item->FightMark()->ActiveInHierarchy(), item->Id() == chosen) << item->Id();
    StartStage();
    EXPECT_EQ(BattleHero(), chosen);
}

TEST_F(HeroPage, OnlyAPickSoundsTheSelectionNotACoinChange) {
    ReachHome();
    auto* audio = World()->Context().TryGet<Game::AudioMgr>();
    ASSERT_NE(audio, nullptr);
    const auto sounds = [&] {
        // The clip goes by its id written as text. The lambda counts afresh on every call, so the
        // checks compare growth and not a fixed total.
        return audio->Instances(std::to_string(Game::GameConfig::SelectRoleSoundEffect)).size();
    };
    const size_t before = sounds();
    Pick(2002);
    h.RunFrames(2);  // the clip loads
    EXPECT_EQ(sounds(), before + 1);
    // The manager re-sends the selection on a coin change (a talent bought, a reward paid).
    ASSERT_TRUE(User()->ChangeCoin(50, false));
    h.RunFrames(2);
    EXPECT_EQ(sounds(), before + 1);
}

TEST_F(HeroPage, ALanguageChangeRewritesTheHerosTextsOnTheTabAndThePanel) {
    using Lang = Game::LanguageMgr::LanguageType;
    ReachHome();
    // The language is global: it goes back however the test ends.
    struct Restore {
        // Records the language when the object is built, so it has to stand before the first
        // change. Its destructor also runs when a failed ASSERT returns early.
        Lang before = Game::LanguageMgr::NowType();
        ~Restore() { Game::LanguageMgr::ChangeType(before); }
    } restore;
    // A known starting language, so that the switch to TC is a real change whatever was set
    // before.
    Game::LanguageMgr::ChangeType(Lang::EN);
    Pick(2001);
    RoleLevelUpPanel* panel = OpenLevelUp();
    ASSERT_NE(panel, nullptr);
    const int name = Roles()->GetRoleTable(2001)->Name;
    EXPECT_EQ(Tab()->NameText()->text, Game::LanguageMgr::GetLanguage(name, Lang::EN));
    Game::LanguageMgr::ChangeType(Lang::TC);
    const std::string tc = Game::LanguageMgr::GetLanguage(name, Lang::TC);
    // Read straight after the switch with no frame run, so open views must rewrite their texts
    // during the change itself.
    EXPECT_EQ(Tab()->NameText()->text, tc);
    EXPECT_EQ(panel->View()->Current().name->text, tc);
    // The hero is at level 0, so the next level shown is 1, written in the new language.
    EXPECT_EQ(panel->View()->Next().level->text, "1級");
}

}  // namespace
