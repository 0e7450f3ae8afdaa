/*
 * Checks how UserModel changes the player's currencies, settings and progress, and what it
 * announces and saves. Most tests start a known profile, call the model, then compare the value in
 * memory with the one read back from disk. The played profile begins with 1000 coins, 20
 * fragments, 9 diamonds and 10 power, and the expected numbers build on these. Refused operations
 * must leave the balance alone, and a batch must hold back writing until its outermost scope ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "core/events/EventManager.h"

namespace {

using Game::EventManager;
using Game::UserModel;
using profiletest::PlayedProfile;
using profiletest::ProfileFixture;
using Reward = Game::GlobalEnum::RewardType;
using Cost = Game::GlobalEnum::CostType;

class UserCurrency : public ProfileFixture {};

// One row of the shared currency test. The value reader takes a UserInfo, so the same function
// reads both the live profile and the one from disk.
struct Currency {
    const char* name;
    std::function<bool(UserModel&, int)> change;
    // Points to a static event of EventManager, so the row owns nothing and the pointer stays
    // valid between profiles.
    Game::FEvent<int>* event;
    std::function<int(const Game::UserInfo&)> value;
};

// Coins are changed with false as the second argument, so this spending is not added to
// CostedCoin.
std::vector<Currency> Currencies() {
    return {
        {"coin", [](UserModel& u, int n) { return u.ChangeCoin(n, false); },
         &EventManager::UserCoinChangedEvent, [](const Game::UserInfo& i) { return i.ReleaseCoin; }},
        {"fragment", [](UserModel& u, int n) { return u.ChangeFragment(n); },
         &EventManager::UserFragmentChangedEvent, [](const Game::UserInfo& i) { return i.Fragment; }},
        {"ad ticket", [](UserModel& u, int n) { return u.ChangeAdTicket(n); },
         &EventManager::UserAdTicketChangedEvent, [](const Game::UserInfo& i) { return i.AdTicket; }},
        {"diamond", [](UserModel& u, int n) { return u.ChangeDiamond(n); },
         &EventManager::UserDiamondChangedEvent, [](const Game::UserInfo& i) { return i.Diamond; }},
        {"power", [](UserModel& u, int n) { return u.ChangePower(n); }, &EventManager::UserPowerChangedEvent,
         [](const Game::UserInfo& i) { return i.Power; }},
    };
}

TEST_F(UserCurrency, EachChangeAnnouncesTheNewTotalAndSavesRefusalsChangeNothing) {
    for (const Currency& c : Currencies()) {
        SCOPED_TRACE(c.name);
        // Each currency starts from a new copy of the profile, so emptying one balance does not
        // affect the next row.
        auto& user = Start(PlayedProfile());
        std::vector<int> announced;
        auto sub = c.event->Subscribe([&](int v) { announced.push_back(v); });
        const int start = c.value(user.Info());

        EXPECT_TRUE(c.change(user, 2));
        EXPECT_EQ(c.value(user.Info()), start + 2);
        EXPECT_EQ(c.value(OnDisk()), start + 2) << "saved";
        // For coins: 1000 + 2 = 1002, then -1002 leaves exactly 0, the lowest balance accepted.
        EXPECT_TRUE(c.change(user, -(start + 2))) << "spending all of it is allowed";
        EXPECT_EQ(c.value(user.Info()), 0);

        // Taken at balance 0, so even a cost of 1 is too much and the stored text must stay as it
        // is.
        const std::string before = StoredText();
        EXPECT_FALSE(c.change(user, -1)) << "more than owned";
        EXPECT_FALSE(c.change(user, 0)) << "nothing";
        EXPECT_EQ(c.value(user.Info()), 0);
        EXPECT_EQ(StoredText(), before);
        // Exactly two notices, for coins 1002 and 0: the refused calls announce nothing.
        EXPECT_EQ(announced, (std::vector<int>{start + 2, 0}));
    }
}

TEST_F(UserCurrency, DiamondsSpentBeyondTheBalanceAreRefused) {
    auto& user = Start(PlayedProfile());
    // One diamond short: the whole cost is refused, and the 9 owned are not spent in part.
    EXPECT_FALSE(user.ChangeDiamond(-10));
    EXPECT_EQ(user.Diamond(), 9);
}

TEST_F(UserCurrency, ATalentResetRefundsTheCoinsSpentWithRecover) {
    auto& user = Start(PlayedProfile());
    // The second argument marks the cost as refundable. Of 1000 coins, 300 go with it and 100
    // without, leaving 600; the reset gives back only the 300, which makes 900.
    ASSERT_TRUE(user.ChangeCoin(-300, true));
    ASSERT_TRUE(user.ChangeCoin(-100, false));
    EXPECT_EQ(user.CostedCoin(), 300);
    // Optional, so that a missing notice differs from an announced total of 0.
    std::optional<int> announced;
    auto sub = EventManager::UserCoinChangedEvent.Subscribe([&](int v) { announced = v; });
    user.ResetCoin();
    EXPECT_EQ(user.ReleaseCoin(), 900);
    EXPECT_EQ(user.CostedCoin(), 0);
    EXPECT_EQ(announced, 900);
}

TEST_F(UserCurrency, DailyAdvertsStopAtTheirLimit) {
    Game::UserInfo info = PlayedProfile();
    info.TodayCoinAds = 4;
    info.TodayPowerAds = 5;
    auto& user = Start(info);
    // Returns the adverts left, not those watched: with a limit of 5 and 4 used, 1 remains.
    EXPECT_EQ(user.GetTodayAdTimes(Reward::Coin), 1);
    EXPECT_TRUE(user.UseTodayAdTimes(Reward::Coin));
    EXPECT_EQ(OnDisk().TodayCoinAds, 5);
    EXPECT_FALSE(user.UseTodayAdTimes(Reward::Coin));
    EXPECT_EQ(user.TodayCoinAds(), 5) << "left at the limit";
    EXPECT_FALSE(user.UseTodayAdTimes(Reward::Power));
    EXPECT_EQ(user.TodayPowerAds(), 5);
    // Diamonds have no daily adverts, so using one is refused and the number left is 0.
    EXPECT_FALSE(user.UseTodayAdTimes(Reward::Diamond));
    EXPECT_EQ(user.GetTodayAdTimes(Reward::Diamond), 0);
}

TEST_F(UserCurrency, EveryRewardTypePaysItsCurrency) {
    struct Case {
        Reward type;
        int amount;
        bool useDefault;
        std::function<int(const Game::UserInfo&)> value;
        int expected;
    };
    // Signs are dropped, so -50 coins still pays 50. Power stops at its cap: 10 + 50 ends at 30.
    // With useDefault the amount passed is not what is paid: coins go up by 300 and power by 10.
    // KillMonster is no currency, and its count stays 0.
    const std::vector<Case> cases = {
        {Reward::Coin, 50, false, [](const Game::UserInfo& i) { return i.ReleaseCoin; }, 1050},
        {Reward::Coin, -50, false, [](const Game::UserInfo& i) { return i.ReleaseCoin; }, 1050},
        {Reward::Coin, 50, true, [](const Game::UserInfo& i) { return i.ReleaseCoin; }, 1300},
        {Reward::Fragment, 5, false, [](const Game::UserInfo& i) { return i.Fragment; }, 25},
        {Reward::Power, 5, false, [](const Game::UserInfo& i) { return i.Power; }, 15},
        {Reward::Power, 50, false, [](const Game::UserInfo& i) { return i.Power; }, 30},
        {Reward::Power, 1, true, [](const Game::UserInfo& i) { return i.Power; }, 20},
        {Reward::AdTicket, 2, false, [](const Game::UserInfo& i) { return i.AdTicket; }, 5},
        {Reward::Diamond, 100, false, [](const Game::UserInfo& i) { return i.Diamond; }, 109},
        {Reward::KillMonster, 7, false, [](const Game::UserInfo& i) { return i.KillMonster; }, 0},
    };
    for (const Case& c : cases) {
        // Types repeat in the table, so the trace needs the amount as well to tell the cases
        // apart.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.amount));
        auto& user = Start(PlayedProfile());
        user.AddReward(c.type, c.amount, nullptr, c.useDefault);
        EXPECT_EQ(c.value(user.Info()), c.expected);
        EXPECT_EQ(c.value(OnDisk()), c.expected);
    }
}

TEST_F(UserCurrency, AHeroRewardHandsItsListToTheHeroManager) {
    auto& user = Start(PlayedProfile());
    std::vector<std::vector<int>> lists;
    auto sub = EventManager::AddRewardHeroEvent.Subscribe(
        [&](const std::vector<int>& ids) { lists.push_back(ids); });
    const std::vector<int> heroes{1002, 1005};
    const std::vector<int> none;
    user.AddReward(Reward::Hero, 1, &heroes);
    user.AddReward(Reward::Hero, 1, &none);
    user.AddReward(Reward::Hero, 1, nullptr);
    // Three rewards give one notice: an empty list and a null list are both dropped before the
    // event.
    EXPECT_EQ(lists, (std::vector<std::vector<int>>{heroes}));
}

TEST_F(UserCurrency, CostsReadAndSpendTheirOwnCurrency) {
    struct Case {
        Cost type;
        int owned;
        bool canCost10;
    };
    // AD and Money have no stored balance: they read as 0 and cannot be paid this way. Diamonds
    // fail because 9 is less than 10.
    const Case cases[] = {
        {Cost::Coin, 1000, true}, {Cost::Fragment, 20, true}, {Cost::Diamond, 9, false},
        {Cost::AD, 0, false},     {Cost::Money, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto& user = Start(PlayedProfile());
        EXPECT_EQ(user.GetCurNumByCostType(c.type), c.owned);
        EXPECT_EQ(user.IsCanCost(c.type, -10), c.canCost10) << "the absolute amount counts";
        EXPECT_EQ(user.ReallyCost(c.type, 10), c.canCost10);
        // Also shows that IsCanCost only asks: after both calls 1000 coins are 990, not 980.
        EXPECT_EQ(user.GetCurNumByCostType(c.type), c.canCost10 ? c.owned - 10 : c.owned);
    }
}

TEST_F(UserCurrency, ABatchWritesOnceAtItsEnd) {
    auto& user = Start(PlayedProfile());
    const std::string before = StoredText();
    {
        // Batches nest. Closing the inner one must not write, since the outer one is still open;
        // the write comes when the outer scope ends.
        UserModel::SaveBatch outer(user);
        user.ChangeCoin(10, false);
        {
            UserModel::SaveBatch inner(user);
            user.ChangeDiamond(1);
        }
        EXPECT_EQ(StoredText(), before) << "nothing written while a batch is open";
    }
    EXPECT_EQ(OnDisk().ReleaseCoin, 1010);
    EXPECT_EQ(OnDisk().Diamond, 10);
    // The raw file is compared, so even a rewrite that altered any byte would show.
    const std::string after = FileText("settings.json");
    { UserModel::SaveBatch idle(user); }
    EXPECT_EQ(FileText("settings.json"), after) << "a batch with no change writes nothing";
}

TEST_F(UserCurrency, SettingsAndProgressOperations) {
    Game::UserInfo info = PlayedProfile();
    info.FinishGuide = false;
    info.MapId = 100;
    auto& user = Start(info);
    std::vector<bool> audio;
    auto a = user.AudioSateChangeEvent.Subscribe([&](bool on) { audio.push_back(on); });
    user.ChangeAudio(false);
    EXPECT_EQ(audio, std::vector<bool>{false});
    EXPECT_FALSE(OnDisk().AudioState);

    user.ChangeLanguage(Game::LanguageMgr::LanguageType::TC);
    EXPECT_EQ(OnDisk().CurLanguage, 0) << "until the tutorial is done the language is detected at each start";
    user.ChangeGuide(true);
    // Finishing the tutorial also moves the player on from map 100.
    EXPECT_EQ(user.MapId(), Game::GameConfig::GuideFinishMapId);
    user.ChangeLanguage(Game::LanguageMgr::LanguageType::TC);
    // The same call as before the tutorial ended, but now the choice is stored; 2 is the numeric
    // value of TC.
    EXPECT_EQ(OnDisk().CurLanguage, 2);

    user.ChangeSign(3);
    EXPECT_EQ(OnDisk().SignIndex, 3);
    EXPECT_EQ(OnDisk().LastSignTime, "2026/1/1");
    user.ChangeMaxMapId(104);
    // The disk still holds the map stored when the tutorial ended; ChangeMaxMapId alters memory
    // only, until Save is called.
    EXPECT_EQ(OnDisk().MapId, 101) << "the caller saves";
    user.Save();
    EXPECT_EQ(OnDisk().MapId, 104);

    Game::EventManager::PlayerKillMonsterCountChangedEvent.BroadCastEvent(57);
    EXPECT_EQ(user.KillMonster(), 1) << "one per notice, whatever count it carries";
}

TEST_F(UserCurrency, TheTuningValuesComeFromTheStartUpRow) {
    const Game::GameInitTable* row = InitRow();
    ASSERT_NE(row, nullptr);
    Game::UserInfo info = PlayedProfile();
    // Puts the count exactly at AdsNum, which is still allowed. Only the next advert, counted
    // below, goes over the limit.
    info.TodayAdCount = row->AdsNum;
    auto& user = Start(info, row);
    EXPECT_EQ(user.RelifeAdsNum(), row->RelifeAdsNum);
    EXPECT_EQ(user.ResetTalentAdsNum(), row->ResetTalentAdsNum);
    EXPECT_EQ(user.TakeAllAdsNum(), row->TakeAllSkillAdsNum);
    EXPECT_EQ(user.TalentNum(), row->TalentNum);
    EXPECT_FALSE(user.TodayAdCountLimit());
    user.ChangeTodayAdCount();
    EXPECT_TRUE(user.TodayAdCountLimit());
}

}  // namespace
