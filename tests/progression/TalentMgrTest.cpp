/*
 * Runs TalentMgr against a user profile and the talent tables, from listing and pricing to buying,
 * resetting, unlocking and translated texts. A test prepares a profile, lets the fixture start the
 * user and then the manager, and drives the manager by talent id. Results are read from the
 * manager's list and factors, from the user's coins, and from the profile read back from disk.
 * Levels are indexes from 0, with -1 for a talent not bought, and prices depend on the levels
 * owned across all talents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ProfileFixture.h"
#include "core/events/EventManager.h"
#include "progression/TalentMgr.h"
#include "tables/rows/HeroRows.h"

namespace {

using Game::TalentItemInfo;
using Game::TalentMgr;
using Type = Game::GlobalEnum::TalentType;
using profiletest::PlayedProfile;
using profiletest::ProfileFixture;

class Talents : public ProfileFixture {
  protected:
    // Dispose has to run here, while the texts and everything the base fixture owns still exist;
    // base members are destroyed only after this body.
    ~Talents() override { StopTalents(); }

    // The order matters: start-up row and texts first, then the user, which is installed in the
    // context before the manager is built on top of it. The returned reference is valid until the
    // next Restart or StopTalents.
    TalentMgr& StartTalents(const Game::UserInfo& info) {
        InitRow();
        texts.InjectFields(injector);
        texts.Awake();
        auto& u = Start(info);
        ctx.Install(&u);
        return Restart();
    }
    // A new manager over the same profile, as the next home screen builds it.
    TalentMgr& Restart() {
        // The old manager is disposed before the new one exists, so two never work on the same
        // profile at once.
        StopTalents();
        mgr = std::make_unique<TalentMgr>();
        mgr->InjectFields(injector);
        mgr->Awake();
        return *mgr;
    }
    void StopTalents() {
        // There is no manager on the first Restart or after an earlier stop, so calling this
        // repeatedly is harmless.
        if (mgr)
            mgr->Dispose();
        mgr.reset();
    }
    // The lookup result is dereferenced unchecked: pass only ids that the table holds.
    const Game::TalentTableTable& Row(int id) { return *tables.GetTableById<Game::TalentTableTable>(id); }

    Game::LanguageMgr texts;
    std::unique_ptr<TalentMgr> mgr;
};

TEST_F(Talents, ANewProfileListsTheOfferedTalentsInDisplayOrderFirstSelected) {
    auto& t = StartTalents(PlayedProfile());
    const auto& infos = t.TalentData().TalentItemInfos;
    ASSERT_FALSE(infos.empty());
    // Order 0 is excluded below, so 0 works as a lower bound for the first entry. Equal neighbours
    // pass, because only a falling order is wrong.
    int lastOrder = 0;
    for (const TalentItemInfo& info : infos) {
        EXPECT_NE(info.TalentTable.Order, 0) << info.Id << ": a talent with order 0 is never listed";
        EXPECT_GE(info.TalentTable.Order, lastOrder) << info.Id;
        lastOrder = info.TalentTable.Order;
        EXPECT_EQ(info.CurLevel(), -1);
        // MaxLevel is the last index, not the number of levels: five entries in Level give 4.
        EXPECT_EQ(info.MaxLevel, static_cast<int>(info.TalentTable.Level.size()) - 1);
        EXPECT_EQ(info.IsLock, info.TalentTable.Lock);
        EXPECT_FALSE(info.Name.empty()) << info.Id;
        EXPECT_EQ(info.Icon, "icon_talent_" + std::to_string(info.Id));
        EXPECT_EQ(info.Coins, info.TalentTable.LevelConsumeGold[0]) << "nothing owned: the base price";
    }
    EXPECT_TRUE(infos.front().Selected);
    // Together with the check on the front entry, a count of one proves that no other talent is
    // selected.
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(), [](auto& i) { return i.Selected; }), 1);
    EXPECT_EQ(t.GetTalentFactor(Type::AddAtk), 0.f);
    EXPECT_EQ(t.GetTalentItemInfo(20012), nullptr) << "order 0";
}

// The price grows by a tenth of the base for every level owned anywhere, in integers: in floats 90 at
// three owned came to 116, in doubles 100 at thirteen to 229.
TEST_F(Talents, PriceIsBaseTimesTenPlusOwnedOverTenTruncated) {
    auto& t = StartTalents(PlayedProfile());
    // A hand-made item keeps the expected prices independent of the game's table. MaxLevel 4 lies
    // above every level asked for, so no case is at the top.
    TalentItemInfo info;
    info.MaxLevel = 4;
    info.TalentTable.LevelConsumeGold = {100, 90, 1100, 7};
    struct Case {
        // The field next indexes LevelConsumeGold. For {3, 1, 117} the price is 90 * (10 + 3) / 10
        // = 117; for {5, 3, 10} it is 7 * 15 / 10 = 10.5, cut to 10.
        int owned, next, price;
    } cases[] = {{0, 0, 100}, {3, 0, 130}, {3, 1, 117},  {7, 2, 1870},
                 {5, 3, 10},  {1, 3, 7},   {13, 0, 230}, {11, 1, 189}};
    for (const Case& c : cases) {
        // Sets the owned count directly, so thirteen levels need no thirteen purchases.
        t.SetSelectCount(c.owned);
        info.NextLevel = c.next;
        EXPECT_EQ(t.GetCurLevelCoins(info), c.price) << c.owned << " owned, level " << c.next;
    }
}

TEST_F(Talents, BuyingALevelPaysRaisesTheFactorAndCountsEverywhere) {
    auto info = PlayedProfile();
    info.ReleaseCoin = 100000;
    auto& t = StartTalents(info);
    std::vector<int> coinsSeen;
    // Records the price of the first listed talent at each notice. The check on coinsSeen below
    // relies on 20001 being first in display order.
    auto sub = t.TalentDataChangeEvent.Subscribe(
        [&](const Game::TalentData& d) { coinsSeen.push_back(d.TalentItemInfos.front().Coins); });

    const int base = Row(20001).LevelConsumeGold[0];
    ASSERT_EQ(t.LevelUpInfoNeedCoins(20001), base);
    ASSERT_TRUE(t.LevelUpInfo(20001, true));
    EXPECT_EQ(user->ReleaseCoin(), 100000 - base);
    EXPECT_EQ(user->CostedCoin(), base);
    EXPECT_EQ(t.GetTalentItemInfo(20001)->CurLevel(), 0);
    EXPECT_EQ(t.SelectCount(), 1);
    EXPECT_EQ(t.TalentData().ClickCount, 1);
    EXPECT_FLOAT_EQ(t.GetTalentFactor(Type::AddAtk), Row(20001).GradeValuePercent[0]);
    EXPECT_EQ(t.GetTalentFactor(Type::AddHpLimit), 0.f) << "never bought";
    ASSERT_FALSE(coinsSeen.empty());
    // One level is now owned, so the multiplier is 11/10. Multiplying comes first: 11 / 10 alone
    // would be 1 in integers, while 90 * 11 / 10 gives 99.
    EXPECT_EQ(coinsSeen.back(), Row(20001).LevelConsumeGold[1] * 11 / 10) << "the page sees the new price";
    // Another talent's next level is dearer too.
    EXPECT_EQ(t.GetTalentItemInfo(20003)->Coins, Row(20003).LevelConsumeGold[0] * 11 / 10);
    EXPECT_EQ(OnDisk().TalentData.TalentItemInfos.front().CurLevel(), 0) << "saved";

    ASSERT_TRUE(t.LevelUpInfo(20001, true));
    // The second level's value replaces the first one; the two are not added up.
    EXPECT_FLOAT_EQ(t.GetTalentFactor(Type::AddAtk), Row(20001).GradeValuePercent[1]);

    // The next home screen reads the bought levels back from the profile.
    auto& again = Restart();
    // The count is rebuilt from stored levels, so two levels of one talent count as 2, not as one
    // talent.
    EXPECT_EQ(again.SelectCount(), 2);
    EXPECT_FLOAT_EQ(again.GetTalentFactor(Type::AddAtk), Row(20001).GradeValuePercent[1]);
}

TEST_F(Talents, RefusedPurchasesChangeNothing) {
    auto info = PlayedProfile();
    info.ReleaseCoin = 10;
    auto& t = StartTalents(info);
    const std::string before = StoredText();
    struct Case {
        const char* why;
        int id;
        bool judge;
    } cases[] = {{"too few coins", 20001, true},
                 {"not asked to pay", 20001, false},
                 {"unknown id", 99999, true},
                 {"locked", 20009, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The locked case gets plenty of coins, leaving the lock as the reason to refuse. For the
        // others a change of 0 leaves the balance at 10.
        user->ChangeCoin(c.id == 20009 ? 100000 : 0, false);
        EXPECT_FALSE(t.LevelUpInfo(c.id, c.judge));
        // The unknown id has no entry to inspect, hence the null check.
        if (auto* e = t.GetTalentItemInfo(c.id)) {
            EXPECT_EQ(e->CurLevel(), -1);
        }
        EXPECT_EQ(t.SelectCount(), 0);
        EXPECT_EQ(t.TalentData().ClickCount, 0);
        EXPECT_EQ(user->CostedCoin(), 0);
    }
    EXPECT_EQ(t.LevelUpInfoNeedCoins(99999), 0);

    // At the top: no price and no purchase.
    user->ChangeCoin(1000000, false);
    // The pointer is kept across purchases, so the loop ends only because LevelUpInfo updates the
    // entry in place. A refused purchase fails the assertion and leaves the test instead of
    // looping forever.
    auto* atk = t.GetTalentItemInfo(20001);
    while (!atk->IsMaxLevel())
        ASSERT_TRUE(t.LevelUpInfo(20001, true));
    const int coins = user->ReleaseCoin();
    EXPECT_FALSE(t.LevelUpInfo(20001, true));
    EXPECT_EQ(t.LevelUpInfoNeedCoins(20001), 0);
    EXPECT_EQ(user->ReleaseCoin(), coins);
}

TEST_F(Talents, ResetRefundsEverySpentCoinAndClearsTheBonuses) {
    auto info = PlayedProfile();
    info.ReleaseCoin = 100000;
    auto& t = StartTalents(info);
    ASSERT_TRUE(t.LevelUpInfo(20001, true));
    ASSERT_TRUE(t.LevelUpInfo(20001, true));
    // With two levels owned this costs 12/10 of its base price, so a full refund must return what
    // was paid, not the sum of base prices.
    ASSERT_TRUE(t.LevelUpInfo(20003, true));
    ASSERT_GT(t.GetTalentFactor(Type::AddAtk), 0.f);

    t.ResetTalent();
    EXPECT_EQ(user->ReleaseCoin(), 100000);
    EXPECT_EQ(user->CostedCoin(), 0);
    EXPECT_EQ(t.SelectCount(), 0);
    EXPECT_EQ(t.TalentData().ClickCount, 3) << "resets do not lower the count";
    for (const TalentItemInfo& e : t.TalentData().TalentItemInfos) {
        EXPECT_EQ(e.CurLevel(), -1) << e.Id;
        EXPECT_EQ(e.Coins, e.TalentTable.LevelConsumeGold[0]) << e.Id << ": the multiplier is back to 1";
    }
    EXPECT_EQ(t.GetTalentFactor(Type::AddAtk), 0.f) << "a reset hero does not fight with its old talents";
    EXPECT_EQ(t.GetTalentFactor(Type::AddHpLimit), 0.f);
    const auto disk = OnDisk();
    EXPECT_EQ(disk.ReleaseCoin, 100000) << "the reset is kept at once";
    EXPECT_EQ(disk.TalentData.TalentItemInfos.front().CurLevel(), -1);
}

TEST_F(Talents, SelectingAndUnlockingAreShownAndUnknownIdsIgnored) {
    auto& t = StartTalents(PlayedProfile());
    int raised = 0;
    auto sub = t.TalentDataChangeEvent.Subscribe([&](const Game::TalentData&) { ++raised; });
    t.SelectInfo(20003);
    EXPECT_EQ(raised, 1);
    for (const TalentItemInfo& e : t.TalentData().TalentItemInfos)
        EXPECT_EQ(e.Selected, e.Id == 20003) << e.Id;
    t.SelectInfo(99999);
    t.UnLockInfo(99999);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(t.GetTalentItemInfo(20003)->Selected);

    ASSERT_TRUE(t.GetTalentItemInfo(20009)->IsLock);
    t.UnLockInfo(20009);
    EXPECT_FALSE(t.GetTalentItemInfo(20009)->IsLock);
    EXPECT_EQ(raised, 2);
    // Starts as true so that the test also fails if 20009 is absent from the saved list.
    bool lockedOnDisk = true;
    for (const TalentItemInfo& e : OnDisk().TalentData.TalentItemInfos)
        if (e.Id == 20009)
            lockedOnDisk = e.IsLock;
    EXPECT_FALSE(lockedOnDisk);

    // Coins arriving recompute who can afford what.
    user->ChangeCoin(-user->ReleaseCoin(), false);
    // No manager method is called in between: the flag has to follow the user's coin change by
    // itself.
    EXPECT_TRUE(t.GetTalentItemInfo(20001)->NoMoney);
    user->ChangeCoin(100000, false);
    EXPECT_FALSE(t.GetTalentItemInfo(20001)->NoMoney);
}

TEST_F(Talents, TextsFollowTheLanguage) {
    auto& t = StartTalents(PlayedProfile());
    // A reference, not a copy: the manager must rewrite the texts in the existing entry for the
    // checks below to see them.
    const TalentItemInfo& atk = *t.GetTalentItemInfo(20001);
    Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::EN);
    Game::EventManager::LanguageChangeEvent.BroadCastEvent();
    // Copied, because atk.Name itself changes with the next switch and could not be compared with
    // its old value.
    const std::string en = atk.Name;
    EXPECT_EQ(en, Game::LanguageMgr::GetLanguage(Row(20001).TalentName, Game::LanguageMgr::LanguageType::EN));
    EXPECT_NE(atk.Des.find("5%"), std::string::npos) << atk.Des;
    Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::CN);
    Game::EventManager::LanguageChangeEvent.BroadCastEvent();
    EXPECT_NE(atk.Name, en);
}

}  // namespace
