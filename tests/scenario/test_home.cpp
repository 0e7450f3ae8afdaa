/*
 * Exercises the home screen through its panel, view and buttons: paying power to start a stage,
 * locked stages, tabs, tips and the return after a win. ReachHome() brings the game to an open
 * page and installs a recording tracking sink, while the tips are collected from SetUp() on. The
 * tests then press buttons or call the page's handlers and compare the view with the profile, the
 * selected stage and the two recordings. TearDown() puts the earlier sink back and ends the tip
 * subscription.
 */
#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/Tracking.h"
#include "core/events/EventManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "tables/rows/StageRows.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GameOverPanelView.h"
#include "ui/home/MainPagePanel.h"
#include "ui/home/MainPagePanelView.h"
#include "ui/widgets/UIButton.h"

namespace {

using Game::MainPagePanel;
using Game::MainPageToggle;

// Tracking events as the game sends them, in order.
class RecordingSink : public Game::TrackingSink {
  public:
    void ToSendEvent(const std::string& name, const std::string& des) override {
        events.emplace_back(name, des);
    }
    // Scene information is dropped, so the event counts and the "no event" checks are about
    // ToSendEvent alone.
    void SendSceneInfo(int) override {}
    int Count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == name; }));
    }
    std::vector<std::pair<std::string, std::string>> events;
};

// The real game brought to its home screen, with the toasts and tracking events it shows on the way.
class Home : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Subscribed before the game is led to its home screen, so tips shown on the way are kept
        // too. The handler captures this fixture, which is why TearDown() releases the handle.
        tips_ = Game::EventManager::TipEvent.Subscribe([this](const std::string& t) { tips.push_back(t); });
    }
    void TearDown() override {
        // On a failure the game's own warnings and errors tell why.
        if (HasFailure())
            for (const auto& l : h.log.Lines())
                if (l.level != engine::LogLevel::Info)
                    std::cerr << "game log: " << l.text << "\n";
        // The recording sink is a member and dies with the fixture, so it is taken out first. The
        // earlier sink goes back only if WaitForHome() had stored one.
        Game::TrackingSink::Uninstall(&sink);
        if (previousSink_)
            Game::TrackingSink::Install(previousSink_);
        tips_.Release();
        GameFixture::TearDown();
    }

    // These lookups are made anew on every call instead of being cached, because going home from a
    // battle passes through the unload state. They give null while there is no world object to
    // find, and the helpers built on them pass that on.
    Game::UIManager* Ui() { return World()->Context().TryGet<Game::UIManager>(); }
    Game::UserModel* User() { return World()->Context().TryGet<Game::UserModel>(); }
    Game::SceneMapMgr* Maps() { return World()->Context().TryGet<Game::SceneMapMgr>(); }
    MainPagePanel* Page() { return Ui() ? Ui()->GetPanel<MainPagePanel>() : nullptr; }
    Game::MainPagePanelView* View() { return Page() ? Page()->View() : nullptr; }
    // Open alone is not enough: a page still moving in or out does not count as up.
    bool PageUp() { return Page() && Ui()->IsOpen(Page()) && !Page()->Opening() && !Page()->Closing(); }
    bool Battling() { return Stage() && Stage()->CurPlayerModel() != nullptr; }

    // May run more than once in a test, as after a won stage. The check against the own sink keeps
    // the second call from storing it as the previous one, which TearDown() would then install
    // again.
    void WaitForHome() {
        for (int i = 0; i < 600 && !PageUp(); ++i)
            h.RunFrames(1);
        ASSERT_TRUE(PageUp()) << "the home screen never opened";
        // Recorded from here on; the real sink comes back afterwards.
        if (Game::TrackingSink::Current() != &sink)
            previousSink_ = Game::TrackingSink::Current();
        Game::TrackingSink::Install(&sink);
    }
    void ReachHome() {
        h.RunFrames(10);
        PressStart();
        ASSERT_GE(RunUntilState("GamePlayState"), 0);
        WaitForHome();
    }
    // Sets the power to exactly `power` (not above the limit).
    void SetPower(int power) {
        Game::UserModel* user = User();
        if (user->Power() != power) {
            // ChangePower takes a difference, not a target: going from 30 to 1 passes -29. The
            // call is skipped when the value already fits.
            ASSERT_TRUE(user->ChangePower(power - user->Power()));
        }
        ASSERT_EQ(user->Power(), power);
    }
    int SelectedCost() { return Maps()->CurMapItemInfo()->MapTable->LevelCost; }
    // Running out of frames is no failure here. The caller checks Battling() itself, so the same
    // wait also serves the test that expects no battle.
    void WaitForBattle(int budget = 300) {
        for (int i = 0; i < budget && !Battling(); ++i)
            h.RunFrames(1);
    }
    static std::string Text(int id) { return Game::LanguageMgr::GetLanguage(id); }
    // Tips arrive as finished texts, so the id is translated and compared as text. This holds as
    // long as the language stays the same between the tip and the count.
    int TipCount(int id) { return static_cast<int>(std::count(tips.begin(), tips.end(), Text(id))); }

    std::vector<std::string> tips;
    RecordingSink sink;

  private:
    Game::TrackingSink* previousSink_ = nullptr;
    Game::EventHandle tips_;
};

TEST_F(Home, ThePlayStateOpensTheHomeScreenOnTheMainTabWithTheProfilesValues) {
    ReachHome();
    Game::MainPagePanelView* v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Page()->CurPage(), MainPageToggle::Main);
    EXPECT_TRUE(v->Arrows()->ActiveSelf());
    Game::UserModel* user = User();
    EXPECT_EQ(v->CoinText()->text, std::to_string(user->ReleaseCoin()));
    EXPECT_EQ(v->DiamondText()->text, std::to_string(user->Diamond()));
    EXPECT_EQ(v->PowerText()->text, std::to_string(user->Power()) + "/" + std::to_string(user->PowerLimit()));
    EXPECT_EQ(v->PowerPriceText()->text, "-" + std::to_string(SelectedCost()));
    EXPECT_FALSE(Battling()) << "a battle started under the home screen";
    // Live: a change of the profile shows at once.
    user->ChangeAdTicket(3);
    EXPECT_EQ(v->AdTicketText()->text, std::to_string(user->AdTicket()));
    SetPower(1);
    EXPECT_EQ(v->PowerText()->text, "1/" + std::to_string(user->PowerLimit()));
    EXPECT_FLOAT_EQ(v->PowerBar()->fillAmount, 1.f / static_cast<float>(user->PowerLimit()));
}

TEST_F(Home, ExactlyTheStagesPowerPaysItAllAndStartsTheBattle) {
    ReachHome();
    const int cost = SelectedCost();
    // Power equal to the cost is the lowest amount that must be accepted, and it leaves exactly
    // zero.
    SetPower(cost);
    Page()->OnStartBtnClick();
    WaitForBattle();
    EXPECT_TRUE(Battling());
    EXPECT_EQ(User()->Power(), 0);
    EXPECT_FALSE(Ui()->IsOpen(Page()));
    EXPECT_EQ(TipCount(Game::MainPagePanel::kNoPowerText), 0);
    // The count is asserted first, so that reading the last event below cannot meet an empty list.
    ASSERT_EQ(sink.Count("level_start"), 1);
    EXPECT_EQ(sink.events.back().second, "开始关卡 id:" + std::to_string(Maps()->CurMapItemInfo()->Id));
}

TEST_F(Home, OneShortOfTheCostShowsTheTipAndStartsNothing) {
    ReachHome();
    const int cost = SelectedCost();
    SetPower(cost - 1);
    Page()->OnStartBtnClick();
    // A refused start has no end to wait for, so the test gives a wrongly started battle 120
    // frames to appear.
    WaitForBattle(120);
    EXPECT_FALSE(Battling());
    EXPECT_EQ(User()->Power(), cost - 1);
    EXPECT_TRUE(PageUp());
    EXPECT_EQ(TipCount(Game::MainPagePanel::kNoPowerText), 1);
    EXPECT_EQ(sink.Count("level_start"), 0);
}

TEST_F(Home, ASecondPressWhileThePageClosesPaysOnceAndStartsOneBattle) {
    ReachHome();
    const int cost = SelectedCost();
    // Twice the cost leaves enough for a second payment. Paid once, the power ends at the cost;
    // paid twice, it would end at 0. With the bare cost, a second payment could be refused for
    // lack of power and hide the mistake.
    SetPower(cost * 2);
    View()->StartBtn()->Press();
    // Two frames bring the page into its closing phase, which the next line confirms before the
    // second press.
    h.RunFrames(2);
    ASSERT_TRUE(Page()->Closing());
    View()->StartBtn()->Press();
    // The handler is also called directly, so the refusal cannot rest on the button alone.
    Page()->OnStartBtnClick();
    WaitForBattle();
    // Extra frames let a late second start show itself before the counts are taken.
    h.RunFrames(30);
    EXPECT_TRUE(Battling());
    EXPECT_EQ(User()->Power(), cost);
    EXPECT_EQ(sink.Count("level_start"), 1);
    // The stage is started once: a second start would be refused with this line.
    EXPECT_EQ(h.log.Count("a battle already runs"), 0);
}

TEST_F(Home, ALockedStageSlotShowsItsTipAndKeepsTheSelection) {
    ReachHome();
    const auto& slots = View()->MapSlots();
    const int selected = Maps()->CurMapItemInfo()->Id;
    // Slots with mapId 0 are passed over before IsLock is asked, as they hold no stage.
    auto locked = std::find_if(slots.begin(), slots.end(),
                               [this](const auto& s) { return s.mapId != 0 && Maps()->IsLock(s.mapId); });
    ASSERT_NE(locked, slots.end()) << "a fresh profile has locked stages";
    EXPECT_TRUE(locked->lock->ActiveSelf());
    locked->button->Press();
    EXPECT_EQ(TipCount(Game::MainPagePanel::kMapLockedText), 1);
    EXPECT_EQ(Maps()->CurMapItemInfo()->Id, selected);
    // The unlocked one is selected and framed.
    EXPECT_TRUE(slots.front().select->ActiveSelf());
    EXPECT_FALSE(slots.front().lock->ActiveSelf());
}

TEST_F(Home, ThePowerPlusAtFullPowerOnlyShowsThatItIsFull) {
    ReachHome();
    SetPower(User()->PowerLimit());
    View()->PowerAddBtn()->Press();
    EXPECT_EQ(TipCount(Game::MainPagePanel::kPowerFullText), 1);
    EXPECT_EQ(TipCount(Game::MainPagePanel::kComingSoonText), 0);
    // One below the limit is the nearest value that is no longer full. Tips add up over the test,
    // so the full-power count must stay at 1 while the other rises from 0 to 1.
    SetPower(User()->PowerLimit() - 1);
    View()->PowerAddBtn()->Press();
    EXPECT_EQ(TipCount(Game::MainPagePanel::kPowerFullText), 1);
    EXPECT_EQ(TipCount(Game::MainPagePanel::kComingSoonText), 1);
}

TEST_F(Home, ThreeSlotTemplatesMakeNineSlotsAndSlotsPastTheStageListAreHidden) {
    ReachHome();
    Game::MainPagePanelView* v = View();
    ASSERT_EQ(v->MapSlots().size(), 9u);
    // Needs at least five stages in the list. With nine slots, five stages leave 9 - 5 = 4 hidden,
    // and slot i shows stage i.
    std::vector<Game::MapItemInfo> five(Maps()->MapItemInfos().begin(), Maps()->MapItemInfos().begin() + 5);
    v->RefreshMapItems(five);
    int hidden = 0;
    for (size_t i = 0; i < v->MapSlots().size(); ++i) {
        const auto& slot = v->MapSlots()[i];
        if (!slot.root->ActiveSelf())
            ++hidden;
        else
            EXPECT_EQ(slot.sceneNum->text, five[i].SceneNum);
    }
    EXPECT_EQ(hidden, 4);
    EXPECT_EQ(v->MapPageCount(), 2);
}

TEST_F(Home, TabsSendTheirTrackingAndTheArrowsShowOnlyOnMain) {
    ReachHome();
    struct Tab {
        MainPageToggle page;
        const char* event;
    };
    const Tab tabs[] = {{MainPageToggle::Shop, "view_shop"},
                        {MainPageToggle::Hero, "view_heros"},
                        {MainPageToggle::Talent, "view_talent"},
                        {MainPageToggle::HungUp, "view_hangup"},
                        {MainPageToggle::Main, nullptr}};
    for (const Tab& t : tabs) {
        SCOPED_TRACE(static_cast<int>(t.page));
        // Cleared for each tab, so an event of the tab before cannot be counted for this one.
        sink.events.clear();
        View()->ShowPage(t.page, false);
        h.RunFrames(2);
        EXPECT_EQ(Page()->CurPage(), t.page);
        EXPECT_EQ(View()->Arrows()->ActiveSelf(), t.page == MainPageToggle::Main);
        if (t.event) {
            ASSERT_EQ(sink.events.size(), 1u);
            EXPECT_EQ(sink.events.front().first, t.event);
        } else {
            EXPECT_TRUE(sink.events.empty());
        }
    }
    // The coin "+" goes to the shop's coin page.
    View()->CoinAddBtn()->Press();
    EXPECT_EQ(Page()->CurPage(), MainPageToggle::Shop);
    EXPECT_EQ(Page()->ShopInnerPage(), 1);
    EXPECT_NE(View()->TalentPageRoot(), nullptr);
}

TEST_F(Home, AWonStageComesHomeWithItsRewardsShownAndTheNextStageUnlocked) {
    ReachHome();
    // Taken before the battle, as the base for the coin text expected after the return.
    const int coinsBefore = User()->ReleaseCoin();
    SetPower(SelectedCost());
    Page()->OnStartBtnClick();
    WaitForBattle();
    ASSERT_TRUE(Battling());
    Stage()->CurPlayerModel()->HurtState(false);
    TurnDownPreBattleOffer();
    // The win is announced by the event itself instead of being played out; the seconds after it
    // give the result panel time to open.
    Game::EventManager::GameOverEvent.BroadCastEvent(true);
    Seconds(2.6);
    auto* over = Ui()->GetPanel<Game::GameOverPanel>();
    ASSERT_TRUE(over && Ui()->IsOpen(over));
    ASSERT_FALSE(over->MapRewardInfos().empty());
    const int coinReward = over->MapRewardInfos().front().Num;
    // Forgets the way into the battle, so that the single GameUnloadState counted below belongs to
    // the way home.
    states.clear();
    over->View()->SuccessBackToMainBtn()->Press();
    ASSERT_GE(RunUntilState("GamePlayState"), 0);
    EXPECT_EQ(std::count(states.begin(), states.end(), "GameUnloadState"), 1);
    WaitForHome();
    EXPECT_FALSE(Battling());
    EXPECT_EQ(View()->CoinText()->text, std::to_string(coinsBefore + coinReward));
    const auto& slots = View()->MapSlots();
    ASSERT_GE(slots.size(), 2u);
    EXPECT_EQ(slots[1].mapId, 102);
    EXPECT_FALSE(slots[1].lock->ActiveSelf()) << "the won stage's successor is still locked";
    // Pressing the slot proves the unlocking beyond the icon: the selection, the frame and the
    // price all have to move to the new stage.
    slots[1].button->Press();
    EXPECT_EQ(Maps()->CurMapItemInfo()->Id, 102);
    EXPECT_TRUE(slots[1].select->ActiveSelf());
    EXPECT_EQ(View()->PowerPriceText()->text,
              "-" + std::to_string(Maps()->CurMapItemInfo()->MapTable->LevelCost));
}

}  // namespace
