/*
 * Plays the hang-up feature through the real home screen: heroes are sent from a choice panel, a
 * day-long run counts down, and its reward is taken once. The tests press the same buttons a
 * player would, then compare what the tab shows with what the hero manager and the user model
 * hold. Frames and the clock are advanced by the test, so a day passes without waiting. The
 * fixture has to reach the home screen before its panel helpers are of use, and the toasts it
 * collects are shared by the checks of a whole test.
 */
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/states/GameUnloadState.h"
#include "core/Tools.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "progression/UserModel.h"
#include "ui/home/HeroItem.h"
#include "ui/home/HungUpPage.h"
#include "ui/home/HungUpView.h"
#include "ui/home/MainPagePanel.h"
#include "ui/home/MainPagePanelView.h"
#include "ui/home/SelectAutoHeroPanel.h"
#include "ui/widgets/UIButton.h"

namespace {

using Game::RoleChoicesMgr;
using Reward = Game::GlobalEnum::RewardType;

// The real game on its home screen with the hang-up tab shown; the toasts are recorded.
class HangUp : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The callback captures the fixture, so TearDown has to release the handle before the
        // fixture goes away.
        tips_ = Game::EventManager::TipEvent.Subscribe([this](const std::string& t) { tips.push_back(t); });
    }
    void TearDown() override {
        // Printed before the base teardown and just for a failed test; Info lines are left out so
        // that warnings and errors stand out.
        if (HasFailure())
            for (const auto& l : h.log.Lines())
                if (l.level != engine::LogLevel::Info)
                    std::cerr << "game log: " << l.text << "\n";
        tips_.Release();
        GameFixture::TearDown();
    }

    // These helpers look their object up on each call instead of caching it, so they also give the
    // current one after the restart in the day-away test. A missing manager or panel comes back as
    // null.
    Game::UIManager* Ui() { return World()->Context().TryGet<Game::UIManager>(); }
    Game::UserModel* User() { return World()->Context().TryGet<Game::UserModel>(); }
    RoleChoicesMgr* Roles() { return World()->Context().TryGet<RoleChoicesMgr>(); }
    Game::MainPagePanel* Page() { return Ui() ? Ui()->GetPanel<Game::MainPagePanel>() : nullptr; }
    Game::HungUpView* Tab() { return Page() ? Page()->HungUp().View() : nullptr; }
    Game::SelectAutoHeroPanel* Choice() {
        return Ui() ? Ui()->GetPanel<Game::SelectAutoHeroPanel>() : nullptr;
    }
    // Stricter than being open: the panel must also have finished its opening and not have begun
    // to close, so presses do not land in the middle of a transition.
    bool Up(Game::UIBasePanel* p) { return p && Ui()->IsOpen(p) && !p->Opening() && !p->Closing(); }
    // Unlike Up, this is also true while the panel is still opening or closing, which is what
    // WaitChoiceClosed needs to wait out the whole closing.
    bool ChoiceOpen() { return Choice() && Ui()->IsOpen(Choice()); }

    // From the start screen (or a restart) to the home screen on its hang-up tab.
    void ReachHangUp(bool pressStart = true) {
        // A restart leads to the play state without the start button, so that caller passes false
        // and skips the press.
        if (pressStart) {
            h.RunFrames(10);
            PressStart();
        }
        ASSERT_GE(RunUntilState("GamePlayState"), 0);
        // Stops at the first frame on which the page has settled; 600 frames is the limit, and the
        // assert after it tells a timeout from success.
        for (int i = 0; i < 600 && !Up(Page()); ++i)
            h.RunFrames(1);
        ASSERT_TRUE(Up(Page())) << "the home screen never opened";
        ASSERT_NE(Roles(), nullptr) << "the play state builds the hero manager";
        ASSERT_NE(Tab(), nullptr) << "the hang-up tab was not built";
        Page()->View()->ShowPage(Game::MainPageToggle::HungUp, true);
        h.RunFrames(2);
    }
    const std::vector<Game::HungUpView::Slot>& Slots() { return Tab()->AutoRoleItems(); }
    // A roleId of 0 marks an empty slot. With no empty slot the result equals the slot count,
    // which is not a valid index; OpenChoice asserts against it before using it.
    size_t FirstEmptySlot() {
        const auto& slots = Slots();
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].roleId == 0)
                return i;
        return slots.size();
    }
    // The hero choice opened from the first empty slot, until it stands.
    void OpenChoice() {
        const size_t slot = FirstEmptySlot();
        ASSERT_LT(slot, Slots().size());
        Slots()[slot].button->Press();
        for (int i = 0; i < 120 && !Up(Choice()); ++i)
            h.RunFrames(1);
        ASSERT_TRUE(Up(Choice())) << "the hero choice never opened";
    }
    // Waits up to 240 frames and reports nothing itself; callers check the outcome through
    // ChoiceOpen or the hero list.
    void WaitChoiceClosed() {
        for (int i = 0; i < 240 && ChoiceOpen(); ++i)
            h.RunFrames(1);
    }
    // Chooses the offered hero at `index` through the panel's items and its choose button.
    int ChooseThroughPanel(size_t index) {
        OpenChoice();
        // A failed ASSERT inside OpenChoice leaves just that function, so the failure has to be
        // checked here before the panel is touched. 0 is returned for no hero.
        if (HasFatalFailure())
            return 0;
        auto items = Choice()->View()->Items();
        // EXPECT with a separate return, because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_LT(index, items.size());
        if (index >= items.size())
            return 0;
        items[index]->Button()->Press();
        // Read before the choose button is pressed, because that press closes the panel.
        const int id = Choice()->SelectedId();
        Choice()->View()->ChooseBtn()->Press();
        WaitChoiceClosed();
        return id;
    }
    // Keeps the order in which heroes were sent, and the tests compare that order too.
    std::vector<int> ListIds() {
        std::vector<int> ids;
        for (const Game::RoleInfo& r : Roles()->AutoRoleData().AutoRoleInfos)
            ids.push_back(r.RoleId);
        return ids;
    }
    // Maps a reward type to the balance it is paid into. A type without a case reads 0 before and
    // after, so a payout of that type would fail the balance check in the day-away test instead of
    // slipping through.
    int Balance(Reward type) {
        switch (type) {
            case Reward::Coin:
                return User()->ReleaseCoin();
            case Reward::Fragment:
                return User()->Fragment();
            case Reward::AdTicket:
                return User()->AdTicket();
            case Reward::Diamond:
                return User()->Diamond();
            case Reward::Power:
                return User()->Power();
            default:
                return 0;
        }
    }
    std::string RewardNum(size_t line) {
        auto* item = Tab()->RewardItems().at(line);
        return item->FindChild("ItemNum")->GetComponent<engine::Text>()->text;
    }
    int ActiveRewardLines() {
        int n = 0;
        // ActiveSelf adds 0 or 1 per line, so spare lines that are switched off do not count.
        for (auto* item : Tab()->RewardItems())
            n += item->ActiveSelf();
        return n;
    }
    static std::string Text(int id) { return Game::LanguageMgr::GetLanguage(id); }
    // Counts toasts equal to the whole localized text; a toast with amounts in it does not match
    // and has to be checked by its parts.
    int TipCount(int id) { return static_cast<int>(std::count(tips.begin(), tips.end(), Text(id))); }

    std::vector<std::string> tips;

  private:
    Game::EventHandle tips_;
};

TEST_F(HangUp, TwoHeroesChosenThroughThePanelGrowTheRewardAndRunWithTheTimeLeft) {
    ReachHangUp();
    ASSERT_EQ(Slots().size(), static_cast<size_t>(RoleChoicesMgr::MaxAutoCount));
    EXPECT_TRUE(Tab()->StartBattleBtn->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Tab()->Fighting->ActiveSelf());
    // Before any hero the list shows the base reward.
    const std::vector<Game::RewardInfo> none = Roles()->GetAutoReward();
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(ActiveRewardLines(), static_cast<int>(none.size()));
    EXPECT_EQ(RewardNum(0), std::to_string(none[0].Num));

    // The panel offers exactly the owned heroes, the first one framed.
    OpenChoice();
    // The manager's order is kept, and the panel must offer the same order. That is why items[1]
    // further down stands for owned[1].
    std::vector<int> owned;
    for (const Game::RoleInfo* r : Roles()->GetUnlockRoles())
        owned.push_back(r->RoleId);
    ASSERT_GE(owned.size(), 2u);
    EXPECT_EQ(Choice()->OfferedIds(), owned);
    // A hire id of 0 means no advert hire is offered, which holds while there are still owned
    // heroes to send. The choose button shows in that case and the hire button does not.
    EXPECT_EQ(Choice()->HireId(), 0);
    EXPECT_TRUE(Choice()->View()->ChooseBtn()->GetObject().ActiveSelf());
    EXPECT_FALSE(Choice()->View()->HireBtn()->GetObject().ActiveSelf());
    // One selected at a time.
    auto items = Choice()->View()->Items();
    items[1]->Button()->Press();
    EXPECT_EQ(Choice()->SelectedId(), owned[1]);
    EXPECT_FALSE(items[0]->Selected());
    EXPECT_TRUE(items[1]->Selected());
    Choice()->View()->ChooseBtn()->Press();
    WaitChoiceClosed();
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(ListIds(), std::vector<int>{owned[1]});
    const std::vector<Game::RewardInfo> one = Roles()->GetAutoReward();
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(ActiveRewardLines(), static_cast<int>(one.size()));
    // Compares the first reward line with the base reward read before any hero was sent, so the
    // growth must come from the hero.
    EXPECT_GT(one[0].Num, none[0].Num);
    EXPECT_EQ(RewardNum(0), std::to_string(one[0].Num));

    // The second choice offers the one left; the reward grows with it.
    EXPECT_EQ(ChooseThroughPanel(0), owned[0]);
    EXPECT_EQ(ListIds(), (std::vector<int>{owned[1], owned[0]}));
    const std::vector<Game::RewardInfo> two = Roles()->GetAutoReward();
    ASSERT_EQ(two.size(), one.size());
    EXPECT_GT(two[0].Num, one[0].Num);
    EXPECT_EQ(RewardNum(0), std::to_string(two[0].Num));
    // Filled slots show their hero and take no click; the rest stay open.
    for (size_t i = 0; i < Slots().size(); ++i) {
        SCOPED_TRACE(i);
        // Two heroes were sent, so slots 0 and 1 are filled and the ones after them must read
        // roleId 0 and still take clicks.
        const bool filled = i < 2;
        EXPECT_EQ(Slots()[i].roleId, filled ? ListIds()[i] : 0);
        EXPECT_EQ(Slots()[i].button->interactable, !filled);
        ASSERT_NE(Slots()[i].hero, nullptr);
        EXPECT_EQ(Slots()[i].hero->GetObject().ActiveSelf(), filled);
        if (filled) {
            EXPECT_EQ(Slots()[i].hero->Id(), ListIds()[i]);
        }
    }
    // The literal fixes the English wording and the limit of five; a change to either needs a
    // change here.
    EXPECT_EQ(Tab()->countText->text, "Heroes sent: 2/5");

    Tab()->StartBattleBtn->Press();
    EXPECT_EQ(Roles()->AutoRoleData().AutoState, RoleChoicesMgr::AutoRunning);
    EXPECT_FALSE(Tab()->StartBattleBtn->GetObject().ActiveSelf());
    EXPECT_TRUE(Tab()->Fighting->ActiveInHierarchy());
    // Checked with no frame run after the press, so the label has to be written by the press
    // itself.
    EXPECT_EQ(Tab()->autoTime->text, Game::Tools::GetTimeHour(Roles()->RefreshDownTime()));
    Seconds(3.0);
    EXPECT_LT(Roles()->RefreshDownTime(), RoleChoicesMgr::OnedaySecond);
    // Three seconds on, the label must have followed the countdown instead of keeping its starting
    // value.
    EXPECT_EQ(Tab()->autoTime->text, Game::Tools::GetTimeHour(Roles()->RefreshDownTime()));
    // The march plays: its picture moves through the flip-book.
    EXPECT_EQ(Tab()->runImage->sprite.rfind("UI/hangup_run_", 0), 0u);

    // While it runs, an empty slot only says so.
    Slots()[FirstEmptySlot()].button->Press();
    // Half a minute's worth is not needed; 30 frames are enough room for a wrongly opened panel to
    // appear before the check that none did.
    h.RunFrames(30);
    EXPECT_EQ(TipCount(Game::HungUpPage::kRunningText), 1);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(ListIds().size(), 2u);

    // A day on, the take button stands where the march was.
    h.AdvanceClock(RoleChoicesMgr::OnedaySecond);
    Seconds(2.0);
    EXPECT_EQ(Roles()->AutoRoleData().AutoState, RoleChoicesMgr::AutoFinished);
    EXPECT_TRUE(Tab()->TakeRewardBtn->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Tab()->Fighting->ActiveSelf());
}

// Covers the refusal: with an empty list the press leaves the state idle and the start button in
// place, so the player can send a hero and try again.
TEST_F(HangUp, StartingWithNoHeroOnlyTipsAndStaysIdle) {
    ReachHangUp();
    Tab()->StartBattleBtn->Press();
    EXPECT_EQ(TipCount(Game::HungUpPage::kNoHeroText), 1);
    EXPECT_EQ(Roles()->AutoRoleData().AutoState, RoleChoicesMgr::AutoIdle);
    EXPECT_TRUE(Tab()->StartBattleBtn->GetObject().ActiveSelf());
}

TEST_F(HangUp, ADayAwayShowsTheTakeButtonWhichPaysTheRewardExactlyOnce) {
    ReachHangUp();
    // Heroes go in through the manager, as the panel route has its own test; the assert makes sure
    // each one was accepted.
    for (const Game::RoleInfo* r : Roles()->GetUnlockRoles())
        ASSERT_TRUE(Roles()->AddAutoRole(r->RoleId));
    Tab()->StartBattleBtn->Press();
    ASSERT_EQ(Roles()->AutoRoleData().AutoState, RoleChoicesMgr::AutoRunning);
    // Saved before the restart, since the run has to be found again by the game that starts
    // afterwards.
    User()->Save();

    // The game is closed for a day and an hour, then started again.
    h.AdvanceClock(RoleChoicesMgr::OnedaySecond + 3600.0);
    states.clear();
    World()->Context().Get<Game::GameStateManager>()->SwitchToState<Game::States::GameUnloadState>();
    ReachHangUp(false);
    ASSERT_EQ(Roles()->AutoRoleData().AutoState, RoleChoicesMgr::AutoFinished);
    EXPECT_TRUE(Tab()->TakeRewardBtn->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Tab()->StartBattleBtn->GetObject().ActiveSelf());
    EXPECT_FALSE(Tab()->Fighting->ActiveSelf());

    // Taken before the press, because taking the reward empties the hero list and the same call
    // then gives the smaller base reward.
    const std::vector<Game::RewardInfo> due = Roles()->GetAutoReward();
    ASSERT_FALSE(due.empty());
    // Amounts are summed per type, since two reward lines may pay the same currency: lines of 10
    // and 5 coins must raise the balance by 15.
    std::map<Reward, int> before, expected;
    for (const Game::RewardInfo& r : due) {
        before[r.RewardType] = Balance(r.RewardType);
        expected[r.RewardType] += r.Num;
    }
    Tab()->TakeRewardBtn->Press();
    for (const auto& [type, amount] : expected)
        EXPECT_EQ(Balance(type) - before[type], amount) << static_cast<int>(type);
    EXPECT_EQ(Page()->HungUp().LastTaken().size(), due.size());
    ASSERT_FALSE(tips.empty());
    // Compares just the first six bytes of the text, because the toast also carries the amounts;
    // the next check looks for the first of them.
    EXPECT_EQ(tips.back().rfind(Text(Game::HungUpPage::kTakenText).substr(0, 6), 0), 0u) << tips.back();
    EXPECT_NE(tips.back().find(std::to_string(due[0].Num)), std::string::npos) << tips.back();
    EXPECT_EQ(Roles()->AutoRoleData().AutoState, RoleChoicesMgr::AutoIdle);
    EXPECT_TRUE(ListIds().empty());
    EXPECT_TRUE(Tab()->StartBattleBtn->GetObject().ActiveSelf());
    // Back to the base reward of an empty list.
    ASSERT_FALSE(Roles()->GetAutoReward().empty());
    EXPECT_LT(Roles()->GetAutoReward()[0].Num, due[0].Num);
    EXPECT_EQ(RewardNum(0), std::to_string(Roles()->GetAutoReward()[0].Num));

    // A second press, however it comes, pays nothing.
    Page()->HungUp().OnTakeClick();
    Tab()->TakeRewardBtn->Press();
    for (const auto& [type, amount] : expected)
        EXPECT_EQ(Balance(type) - before[type], amount) << static_cast<int>(type);
}

TEST_F(HangUp, WithEveryOwnedHeroSentThePanelOffersOneHeroToHireByAdvert) {
    ReachHangUp();
    std::vector<int> owned;
    for (const Game::RoleInfo* r : Roles()->GetUnlockRoles()) {
        owned.push_back(r->RoleId);
        // With the whole owned roster out there is nobody left to choose, which is the condition
        // for the hire offer.
        ASSERT_TRUE(Roles()->AddAutoRole(r->RoleId));
    }
    const int tickets = User()->AdTicket();
    // Tickets are put in the purse so that a hire that wrongly spent one could be seen; the
    // balance must still be tickets + 2 at the end.
    User()->ChangeAdTicket(2);
    OpenChoice();
    ASSERT_EQ(Choice()->OfferedIds().size(), 1u);
    const int hire = Choice()->HireId();
    EXPECT_EQ(Choice()->OfferedIds().front(), hire);
    EXPECT_EQ(std::count(owned.begin(), owned.end(), hire), 0) << "a hero already on the list";
    EXPECT_NE(Roles()->GetRoleInfo(hire), nullptr);
    EXPECT_TRUE(Choice()->View()->HireBtn()->GetObject().ActiveSelf());
    EXPECT_FALSE(Choice()->View()->ChooseBtn()->GetObject().ActiveSelf());
    EXPECT_TRUE(Choice()->View()->HireText()->ActiveSelf());

    Choice()->View()->HireBtn()->Press();
    Seconds(4.0);  // the advert plays to its end
    WaitChoiceClosed();
    EXPECT_FALSE(ChoiceOpen());
    // The hired hero joins at the end, after the owned heroes in the order they were sent.
    std::vector<int> expected = owned;
    expected.push_back(hire);
    EXPECT_EQ(ListIds(), expected);
    EXPECT_EQ(User()->AdTicket(), tickets + 2) << "the hire takes no ticket";
    // Out with the others, the hired hero shows unveiled in its slot; the roster keeps it locked.
    const auto& slot = Slots()[owned.size()];
    EXPECT_EQ(slot.roleId, hire);
    ASSERT_NE(slot.hero, nullptr);
    EXPECT_FALSE(slot.hero->LockMark()->ActiveSelf());
    EXPECT_TRUE(Roles()->IsLock(hire));
}

}  // namespace
