/*
 * Drives RoleChoicesMgr over a real profile, store, timer and the shipped tables: building the
 * roster, choosing a fighter, unlocking, duplicates, levelling, daily trials and the timed
 * hang-up. The manager gets the profile through the injection context, so a test first starts a
 * profile, installs it and then wakes a manager over it. Results are checked in the manager, in
 * the profile's currencies and often in a copy read back from disk, since a change that is not
 * saved would be lost at the next start. Time moves only when a test advances the manual clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProfileFixture.h"
#include "core/Tracking.h"
#include "core/events/EventManager.h"
#include "progression/RoleChoicesMgr.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"

namespace {

using Game::RoleChoicesMgr;
using Game::RoleInfo;
using Cost = Game::GlobalEnum::CostType;
using Type = Game::GlobalEnum::TalentType;
using profiletest::PlayedProfile;
using profiletest::ProfileFixture;

// Keeps the tracking events in the order they were sent, so a test can check the latest one with
// back(). Scene reports are dropped.
class TrackingLog : public Game::TrackingSink {
  public:
    void ToSendEvent(const std::string& name, const std::string& des) override {
        events.emplace_back(name, des);
    }
    void SendSceneInfo(int) override {}
    std::vector<std::pair<std::string, std::string>> events;
};

// Owns the manager under test and the tracking sink. A derived destructor runs before the base
// one, so at the end of a test the manager is disposed while the profile, save manager and timer
// of the fixture still exist.
class Heroes : public ProfileFixture {
  protected:
    Heroes() { Game::TrackingSink::Install(&tracking); }
    ~Heroes() override {
        StopHeroes();
        Game::TrackingSink::Uninstall(&tracking);
    }

    // The tables are loaded first because the roster is built from them. The profile must be in
    // the context before Restart, which injects the new manager from there.
    RoleChoicesMgr& StartHeroes(const Game::UserInfo& info) {
        InitRow();
        auto& u = Start(info);
        ctx.Install(&u);
        return Restart();
    }
    // The game closed and started again: the profile read back from the store, a new manager over it.
    RoleChoicesMgr& Reopen() {
        StopHeroes();
        auto& u = StartFromStore();
        ctx.Install(&u);
        return Restart();
    }
    // Replaces only the manager and keeps the profile object in memory, so it shows what Awake
    // does with existing data. Reopen goes further and reads the profile from the store again.
    RoleChoicesMgr& Restart() {
        StopHeroes();
        mgr = std::make_unique<RoleChoicesMgr>();
        mgr->InjectFields(injector);
        mgr->Awake();
        return *mgr;
    }
    // May be called when no manager exists, which lets Restart, Reopen and the destructor all use
    // it without checking.
    void StopHeroes() {
        if (mgr)
            mgr->Dispose();
        mgr.reset();
    }
    // Gives the ids in roster order, so index 0 is the first hero shown and matches index 0 of the
    // stored RoleInfos.
    std::vector<int> RosterIds() const {
        std::vector<int> ids;
        for (const RoleInfo& r : mgr->GetRoleInfos())
            ids.push_back(r.RoleId);
        return ids;
    }
    std::vector<int> LockedIds() const {
        std::vector<int> ids;
        for (const RoleInfo& r : mgr->GetRoleInfos())
            if (r.Lock)
                ids.push_back(r.RoleId);
        return ids;
    }

    TrackingLog tracking;
    std::unique_ptr<RoleChoicesMgr> mgr;
};

TEST_F(Heroes, ANewProfileListsEveryHeroByShowOrderWithItsArtAndTheSecondFights) {
    auto& m = StartHeroes(PlayedProfile());
    std::vector<const Game::RoleTableTable*> rows = tables.GetTables<Game::RoleTableTable>();
    // A stable sort keeps heroes with the same ShowOrder in table order, and the roster must
    // settle such ties the same way.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->ShowOrder < b->ShowOrder; });
    ASSERT_EQ(m.RoleMax(), static_cast<int>(rows.size()));
    ASSERT_GE(rows.size(), 2u);
    const std::vector<RoleInfo> roster = m.GetRoleInfos();
    for (size_t i = 0; i < rows.size(); ++i) {
        const RoleInfo& r = roster[i];
        EXPECT_EQ(r.RoleId, rows[i]->Id);
        EXPECT_EQ(r.Lock, rows[i]->Lock) << r.RoleId;
        EXPECT_EQ(r.LockCostType, static_cast<Cost>(rows[i]->CostType)) << r.RoleId;
        EXPECT_EQ(r.LockCost, rows[i]->UnlockCost) << r.RoleId;
        EXPECT_EQ(r.DisintegrateFragment, rows[i]->DisintegrateFragment) << r.RoleId;
        EXPECT_EQ(r.IconId, "icon_hero_" + std::to_string(r.RoleId));
        EXPECT_EQ(r.AvatarId, "avatar_hero_" + std::to_string(r.RoleId));
        EXPECT_EQ(r.ResId, "Hero" + std::to_string(r.RoleId));
        EXPECT_EQ(r.CurLevel(), 0);
        // The top level is the number of entries in the hero's own fragment row, not a shared
        // constant.
        EXPECT_EQ(r.MaxLevel,
                  static_cast<int>(tables.GetTableById<Game::RoleFragmentTable>(r.RoleId)->Lv.size()));
        // The fighter and the selection start apart: the hero at index 1 fights while the one at
        // index 0 is selected.
        EXPECT_EQ(r.Fighting, i == 1) << r.RoleId;
    }
    ASSERT_NE(m.CurFightingRole(), nullptr);
    EXPECT_EQ(m.CurFightingRole()->RoleId, rows[1]->Id);
    ASSERT_NE(m.CurSelectRole(), nullptr);
    EXPECT_EQ(m.CurSelectRole()->RoleId, rows[0]->Id);
    EXPECT_EQ(m.RoleSelectIndex(), 0);
    EXPECT_EQ(m.GetUnlockRoles().size(), 2u) << "two heroes are owned at the start";
}

TEST_F(Heroes, TheTutorialPutsTheSecondHeroBackAtEveryStart) {
    Game::UserInfo info = PlayedProfile();
    info.FinishGuide = false;
    auto& m = StartHeroes(info);
    const int first = RosterIds()[0];
    const int second = RosterIds()[1];
    // Accepted while the tutorial runs, but it does not last: the next Awake puts the second hero
    // back.
    m.ApplyFightRole(first);
    ASSERT_EQ(m.CurFightingRole()->RoleId, first);
    EXPECT_EQ(Restart().CurFightingRole()->RoleId, second);

    // Only the tutorial flag changes between the two halves, so the different outcome of the same
    // restart comes from it alone.
    user->ChangeGuide(true);
    mgr->ApplyFightRole(first);
    EXPECT_EQ(Restart().CurFightingRole()->RoleId, first) << "after the tutorial the choice is kept";
}

TEST_F(Heroes, ApplyFightRoleMarksOneHeroOrNoneForAnUnknownId) {
    auto& m = StartHeroes(PlayedProfile());
    const int first = RosterIds()[0];
    int raised = 0;
    // Counts only notices that carry the wanted hero, so a raise for another one would not add to
    // the expected 1.
    auto handle = m.OnSelectRoleEvent.Subscribe([&](const RoleInfo& r) { raised += r.RoleId == first; });

    m.ApplyFightRole(first);
    // Compares addresses: the fighter is the roster entry itself, not a copy, so a change made
    // through either is seen by both.
    EXPECT_EQ(m.CurFightingRole(), m.GetRoleInfo(first));
    for (const RoleInfo& r : m.GetRoleInfos())
        EXPECT_EQ(r.Fighting, r.RoleId == first) << r.RoleId;
    EXPECT_EQ(raised, 1) << "the selected hero is the new fighter";
    EXPECT_EQ(OnDisk().RoleData.RoleInfos[0].Fighting, true) << "saved";

    // An unknown id is not ignored: it clears the mark from every hero, and CurFightingRole is
    // then null, which callers have to expect.
    m.ApplyFightRole(9999);
    EXPECT_EQ(m.CurFightingRole(), nullptr);
    for (const RoleInfo& r : m.GetRoleInfos())
        EXPECT_FALSE(r.Fighting) << r.RoleId;
}

TEST_F(Heroes, AFragmentPricedHeroIsBoughtOnlyWhenTheFragmentsAreThere) {
    auto& m = StartHeroes(PlayedProfile());
    const std::vector<int> locked = LockedIds();
    ASSERT_FALSE(locked.empty());
    const int id = locked.front();
    // A reference into the roster, so the checks after the purchase read the updated entry.
    const RoleInfo& hero = *m.GetRoleInfo(id);
    ASSERT_EQ(hero.LockCostType, Cost::Fragment);
    ASSERT_GT(hero.LockCost, user->Fragment()) << "the played profile is short";

    const int before = user->Fragment();
    EXPECT_FALSE(m.UnlockByFragment(id));
    EXPECT_TRUE(m.IsLock(id));
    EXPECT_EQ(user->Fragment(), before);

    // Adds exactly the price, so a correct purchase brings the balance back to the earlier number,
    // and a wrong or double charge shows up.
    user->ChangeFragment(hero.LockCost);
    EXPECT_TRUE(m.UnlockByFragment(id));
    EXPECT_FALSE(m.IsLock(id));
    EXPECT_FALSE(hero.CurDayFreeOneTime) << "an owned hero needs no trial";
    EXPECT_EQ(user->Fragment(), before);
    EXPECT_EQ(tracking.events.back(),
              std::make_pair(std::string("unlock_heros"), "英雄解锁 id:" + std::to_string(id)));
    for (const RoleInfo& r : OnDisk().RoleData.RoleInfos)
        if (r.RoleId == id) {
            EXPECT_FALSE(r.Lock) << "saved";
        }

    user->ChangeFragment(1000);
    EXPECT_FALSE(m.UnlockByFragment(id)) << "owned already";
    EXPECT_FALSE(m.UnlockByFragment(9999));
    // The whole 1000 is still there, so neither refused attempt above took anything.
    EXPECT_EQ(user->Fragment(), before + 1000);
}

TEST_F(Heroes, UnlockingAHeroThatIsNotOnTheRosterIsLoggedAndRefused) {
    auto& m = StartHeroes(PlayedProfile());
    EXPECT_FALSE(m.UnlockRole(9999));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "解锁失败，角色表没有此角色Id:9999"));
    // An id that is not on the roster counts as locked, so a caller asking only IsLock cannot take
    // it for an owned hero.
    EXPECT_TRUE(m.IsLock(9999));
}

TEST_F(Heroes, DuplicatesFromEveryPayoutWaitInTheProfileUntilConverted) {
    auto& m = StartHeroes(PlayedProfile());
    const int owned = RosterIds()[0];
    const int locked = LockedIds().front();
    std::vector<std::vector<int>> raised;
    auto handle =
        m.OnRoleDisintegrateEvent.Subscribe([&](const std::vector<int>& ids) { raised.push_back(ids); });

    m.AddRewardRoles({owned});
    // The same locked id twice in one payout: the first unlocks the hero, which makes the second a
    // duplicate for the queue. It arrives through the global event, while the payout before it was
    // a direct call.
    Game::EventManager::AddRewardHeroEvent.BroadCastEvent({locked, locked});
    EXPECT_FALSE(m.IsLock(locked)) << "the first of the two unlocks it";
    const std::vector<int> both{owned, locked};
    EXPECT_EQ(m.WillDisintegrates(), both) << "the second payout did not drop the first";
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised.back(), both) << "the event carries the whole queue";

    // From here the queue comes from the stored text, so it must have been saved when the payouts
    // arrived and not only at conversion.
    auto& reopened = Reopen();
    handle.Release();
    EXPECT_EQ(reopened.WillDisintegrates(), both) << "kept across a restart";
    const int before = user->Fragment();
    EXPECT_TRUE(reopened.DisintegrateRole());
    // Each queued entry pays its own hero's amount; the two are added up in a single conversion.
    EXPECT_EQ(user->Fragment(), before + reopened.GetRoleInfo(owned)->DisintegrateFragment +
                                    reopened.GetRoleInfo(locked)->DisintegrateFragment);
    EXPECT_TRUE(reopened.WillDisintegrates().empty());
    EXPECT_TRUE(OnDisk().RoleData.WillDisintegrates.empty());
}

TEST_F(Heroes, AnOldSaveWithoutTheQueueLoadsWithAnEmptyOne) {
    // A missing queue is an ordinary older form, so it must load as empty without leaving a repair
    // note.
    const auto parse = Game::ProfileCodec::Parse(R"({"RoleData":{"RoleInfos":[]}})", {});
    ASSERT_TRUE(parse.readable);
    EXPECT_TRUE(parse.info.RoleData.WillDisintegrates.empty());
    for (const std::string& note : parse.repairs)
        EXPECT_EQ(note.find("WillDisintegrates"), std::string::npos) << note;
}

TEST_F(Heroes, AStoredLevelSurvivesAReloadAndIsClampedToASmallerNewTop) {
    auto& m = StartHeroes(PlayedProfile());
    RoleInfo& hero = *m.GetRoleInfo(RosterIds()[0]);
    // Fixes the shipped top that the rest of the test relies on; if the table changes, this line
    // fails first and explains the others.
    ASSERT_EQ(hero.MaxLevel, 5);
    hero.SetCurLevel(3);
    // Setting the level through the reference changes only memory; without this save the reopened
    // profile would not have it.
    user->Save();
    EXPECT_EQ(Reopen().GetRoleInfo(RosterIds()[0])->CurLevel(), 3);

    // A save from a time when this hero went to level 9.
    Game::UserInfo info = PlayedProfile();
    info.RoleData = user->RoleData();
    // Raised before the level is set, since the setter would otherwise cut 8 down to the current
    // top of 5.
    info.RoleData.RoleInfos[0].MaxLevel = 9;
    info.RoleData.RoleInfos[0].SetCurLevel(8);
    const auto parse = Game::ProfileCodec::Parse(Game::ProfileCodec::Write(info), {});
    ASSERT_EQ(parse.info.RoleData.RoleInfos[0].CurLevel(), 8) << "the level is read after its top";
    // Starting a manager takes the top from the table again, 9 becoming 5, and the level has to
    // follow it from 8 to 5.
    auto& restarted = StartHeroes(parse.info);
    EXPECT_EQ(restarted.GetRoleInfos()[0].MaxLevel, 5);
    EXPECT_EQ(restarted.GetRoleInfos()[0].CurLevel(), 5);
}

// A small row of our own: three levels, prices at indices 1..2 after the currency.
class Levels : public Heroes {
  protected:
    // Three entries in Lv give a top level of 3, but each price list has only two prices behind
    // its currency entry, so the last level has no price of its own.
    void SetUp() override {
        row.Lv = {1, 2, 3};
        row.FragmentCost = {4, 10, 20};
        row.CoinCost = {2, 100, 300};
        row.AttributeType = {20001, 20003};
        row.StartAttributePercent = {0.05f, 0.1f};
        row.CardinalityPercent = 0.05f;
        row.LvAttribute = {0.f, 1.f, 2.f};
    }
    RoleInfo& Selected(int fragments, int coins) {
        Game::UserInfo info = PlayedProfile();
        info.Fragment = fragments;
        info.ReleaseCoin = coins;
        auto& m = StartHeroes(info);
        RoleInfo& hero = *m.CurSelectRole();
        // Done after the start, because building the roster fills each hero from the shipped
        // tables. From here on the small row and its top apply to the selected hero only.
        hero.LinkFragmentRow(&row);
        hero.MaxLevel = 3;
        return hero;
    }
    Game::RoleFragmentTable row;
};

TEST_F(Levels, ALevelCostsThePricesOfTheNextIndexAndTheLastPriceHolds) {
    RoleInfo hero;
    hero.LinkFragmentRow(&row);
    hero.MaxLevel = 3;
    struct Case {
        int level, fragments, coins;
    };
    // The price index is the level plus one, held at the last index: level 0 reads index 1, 10
    // fragments and 100 coins; level 1 reads index 2, 20 and 300; levels 2, 3 and 7 stay there.
    for (Case c :
         {Case{0, 10, 100}, Case{1, 20, 300}, Case{2, 20, 300}, Case{3, 20, 300}, Case{7, 20, 300}}) {
        const auto info = RoleChoicesMgr::GetCurLevelInfo(hero, c.level);
        EXPECT_EQ(info.CostMsgs.at(Cost::Fragment), c.fragments) << "level " << c.level;
        EXPECT_EQ(info.CostMsgs.at(Cost::Coin), c.coins) << "level " << c.level;
    }
    // At level 0 even the starting percent does not count yet, so both factors are zero.
    const auto zero = RoleChoicesMgr::GetCurLevelInfo(hero, 0).Factors;
    EXPECT_FLOAT_EQ(zero.at(Type::AddAtk), 0.f);
    EXPECT_FLOAT_EQ(zero.at(Type::AddHpLimit), 0.f);
    const auto two = RoleChoicesMgr::GetCurLevelInfo(hero, 2).Factors;
    // Level n takes LvAttribute at n - 1. For level 2 that is 1, so attack gets 0.05 + 0.05 * 1 =
    // 0.1 and the hit point limit 0.1 + 0.05 * 1 = 0.15.
    EXPECT_FLOAT_EQ(two.at(Type::AddAtk), 0.05f + 0.05f * 1.f);
    EXPECT_FLOAT_EQ(two.at(Type::AddHpLimit), 0.1f + 0.05f * 1.f);
}

TEST_F(Levels, LevellingSpendsBothPricesOrNothing) {
    struct Case {
        const char* what;
        int fragments, coins, result;
    };
    // In the two short cases the other currency is plentiful. Code that paid one price before
    // checking the second would lose it here, so both must be checked before either is spent.
    for (Case c : {Case{"both there", 10, 100, 1}, Case{"a fragment short", 9, 1000, 0},
                   Case{"a coin short", 100, 99, 0}}) {
        RoleInfo& hero = Selected(c.fragments, c.coins);
        EXPECT_EQ(mgr->CurSelectRoleLevelUp(), c.result) << c.what;
        const bool paid = c.result == 1;
        EXPECT_EQ(hero.CurLevel(), paid ? 1 : 0) << c.what;
        EXPECT_EQ(user->Fragment(), paid ? 0 : c.fragments) << c.what;
        EXPECT_EQ(user->ReleaseCoin(), paid ? 0 : c.coins) << c.what;
        const Game::UserInfo disk = OnDisk();
        if (paid) {
            EXPECT_EQ(disk.Fragment, 0) << c.what;
            EXPECT_EQ(disk.ReleaseCoin, 0) << c.what;
            EXPECT_EQ(disk.RoleData.RoleInfos[0].CurLevel(), 1) << c.what;
        }
    }
}

TEST_F(Levels, TheTopLevelAndNoSelectionRefuse) {
    RoleInfo& hero = Selected(1000, 10000);
    hero.SetCurLevel(3);
    // The results differ on purpose: 1 is a level gained, 0 means nothing could be done, as with
    // short funds or no selection, and -1 means the hero is already at the top.
    EXPECT_EQ(mgr->CurSelectRoleLevelUp(), -1);
    EXPECT_EQ(user->Fragment(), 1000);
    mgr->SetCurSelectRole(nullptr);
    EXPECT_EQ(mgr->RoleSelectIndex(), -1);
    EXPECT_EQ(mgr->CurSelectRoleLevelUp(), 0);
}

TEST_F(Heroes, TheDayResetOffersUpToThreeDistinctLockedHeroes) {
    // One count below the limit of offers and one above it: with 2 locked heroes both are offered,
    // with 8 only as many as freeUseMax allows.
    for (int keepLocked : {2, 8}) {
        auto& m = StartHeroes(PlayedProfile());
        std::vector<int> locked = LockedIds();
        ASSERT_GE(static_cast<int>(locked.size()), keepLocked);
        // Unlocks from the end of the list until the wanted number is left, so the ids still in it
        // are exactly the locked heroes.
        while (static_cast<int>(locked.size()) > keepLocked) {
            m.UnlockRole(locked.back());
            locked.pop_back();
        }
        // Repeated resets show that the offers of the day before are withdrawn; if they stayed,
        // the number could grow past the limit from round to round.
        for (int round = 0; round < 5; ++round) {
            m.OnEveryDayReset(1);
            std::set<int> offered;
            for (const RoleInfo& r : m.GetRoleInfos())
                if (r.CurDayFreeOneTime) {
                    EXPECT_TRUE(r.Lock) << r.RoleId << ": an owned hero needs no trial";
                    offered.insert(r.RoleId);
                }
            EXPECT_EQ(offered.size(), static_cast<size_t>(std::min(keepLocked, RoleChoicesMgr::freeUseMax)))
                << keepLocked << " locked";
            // Only when every locked hero fits under the limit is the offered set known in
            // advance; otherwise just its size and the locks are checked.
            if (keepLocked <= RoleChoicesMgr::freeUseMax) {
                EXPECT_EQ(offered, std::set<int>(locked.begin(), locked.end()));
            }
        }
        int stored = 0;
        for (const RoleInfo& r : OnDisk().RoleData.RoleInfos)
            stored += r.CurDayFreeOneTime;
        EXPECT_EQ(stored, std::min(keepLocked, RoleChoicesMgr::freeUseMax)) << "saved";
    }
}

TEST_F(Heroes, TheHangUpPaysOneShareAPlusOneLevelShareEachHeroTimesTheBase) {
    InitRow();
    Game::AutoBattleTable row;
    // The skipped entries carry the amount 7, so either of them slipping through would change the
    // number of rewards or a sum.
    row.RewardId = {50001, 99999, 50001, 50002};  // no item row, then a repeat: both skipped
    row.RewardNum = {100, 7, 7, 10};
    row.PerRoleRewardPercent = 0.5f;
    row.PerStarRewardPercent = 0.25f;
    std::vector<RoleInfo> heroes(2);
    // The top has to be raised before the levels are set, or the setter would clamp them to the
    // default one.
    for (RoleInfo& hero : heroes)
        hero.MaxLevel = 5;
    heroes[0].SetCurLevel(1);
    heroes[1].SetCurLevel(3);
    const auto rewards = RoleChoicesMgr::AutoRewardOf(row, heroes, tables);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].RewardId, 50001);
    // The factor is 1 + 2 heroes * 0.5 + (1 + 3) levels * 0.25 = 3, so the base of 100 becomes
    // 300, and the 10 fragments further down become 30.
    EXPECT_EQ(rewards[0].Num, 300);
    EXPECT_EQ(rewards[0].RewardType, Game::GlobalEnum::RewardType::Coin);
    EXPECT_EQ(rewards[0].IconId, tables.GetTableById<Game::ArtResourceTableTable>(50001)->IconId);
    EXPECT_EQ(rewards[1].RewardId, 50002);
    EXPECT_EQ(rewards[1].Num, 30);
    EXPECT_EQ(rewards[1].RewardType, Game::GlobalEnum::RewardType::Fragment);

    EXPECT_EQ(RoleChoicesMgr::AutoRewardOf(row, {}, tables)[0].Num, 100) << "no hero: the base";
}

// Starts a manager with the first heroes of the roster already sent and the hang-up still idle.
// Each sending is checked, so a test asking for more than the manager accepts fails right here.
class HangUp : public Heroes {
  protected:
    RoleChoicesMgr& Sent(int heroes) {
        auto& m = StartHeroes(PlayedProfile());
        for (int i = 0; i < heroes; ++i)
            EXPECT_TRUE(m.AddAutoRole(RosterIds()[static_cast<size_t>(i)]));
        return m;
    }
};

TEST_F(HangUp, HeroesAreSentOnlyWhileIdleOnceEachAndAtMostFive) {
    auto& m = Sent(0);
    EXPECT_FALSE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning)) << "nobody sent";
    EXPECT_FALSE(m.AddAutoRole(9999));
    const std::vector<int> ids = RosterIds();
    ASSERT_TRUE(m.IsLock(ids[5]));
    EXPECT_TRUE(m.AddAutoRole(ids[5])) << "an advert-hired roster hero may go";
    EXPECT_FALSE(m.AddAutoRole(ids[5])) << "already sent";
    // Four more make five with the locked hero sent above, which fills the last place.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m.AddAutoRole(ids[static_cast<size_t>(i)]));
    EXPECT_FALSE(m.AddAutoRole(ids[4])) << "five is the most";
    EXPECT_EQ(OnDisk().AutoRoleData.AutoRoleInfos.size(), 5u) << "the choice is kept";

    EXPECT_TRUE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning));
    EXPECT_FALSE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning)) << "already running";
    m.ChangeAutoRoleState(RoleChoicesMgr::AutoIdle);
    // Frees a place, so the refusal at the end can come only from the running state and not from
    // the limit of five.
    m.AutoRoleData().AutoRoleInfos.pop_back();
    m.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning);
    EXPECT_FALSE(m.AddAutoRole(ids[4])) << "not while running";
}

TEST_F(HangUp, ItCountsDownEachSecondAndFinishesAfterADay) {
    auto& m = Sent(1);
    std::vector<int> left;
    int refreshes = 0;
    auto tick = m.OnAutoRoleTimeUpdateEvent.Subscribe([&](int s) { left.push_back(s); });
    auto refresh = m.OnAutoRoleRefreshEvent.Subscribe([&] { ++refreshes; });
    ASSERT_TRUE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning));
    EXPECT_EQ(m.AutoRoleData().StartAutoBattleTime, Clock().UtcSeconds());
    EXPECT_EQ(m.RefreshDownTime(), RoleChoicesMgr::OnedaySecond);
    Play(3);
    // Asks for at least two notices rather than exactly three, leaving open when the first one
    // comes; the last value is what has to be exact.
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ(left.back(), RoleChoicesMgr::OnedaySecond - 3);
    EXPECT_EQ(m.RefreshDownTime(), left.back());

    // Starting may already have raised this event, so the count begins again and covers only the
    // finish.
    refreshes = 0;
    h.AdvanceClock(RoleChoicesMgr::OnedaySecond);  // the wall clock runs on while the app sleeps
    // The jump alone runs no timer update. The single tick here has to notice that the day is
    // over, working from the clock and not from a count of ticks.
    Play(1);
    EXPECT_EQ(m.AutoRoleData().AutoState, RoleChoicesMgr::AutoFinished);
    EXPECT_EQ(m.RefreshDownTime(), 0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(OnDisk().AutoRoleData.AutoState, RoleChoicesMgr::AutoFinished);
    // Drops the earlier values, so anything that arrives during the next two seconds would come
    // from a subscription still alive after the finish.
    left.clear();
    Play(2);
    EXPECT_TRUE(left.empty()) << "the tick is gone";
}

TEST_F(HangUp, AClockSetBackCountsNoTimeGone) {
    auto& m = Sent(1);
    ASSERT_TRUE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning));
    // The start now lies 3600 seconds in the future. Taken literally, the time gone would be
    // negative and the countdown longer than a day.
    Clock().SetUtc(Clock().UtcSeconds() - 3600);
    auto& reopened = Reopen();
    EXPECT_EQ(reopened.AutoRoleData().AutoState, RoleChoicesMgr::AutoRunning);
    EXPECT_EQ(reopened.AutoRoleData().AddTime, 0);
    EXPECT_EQ(reopened.RefreshDownTime(), RoleChoicesMgr::OnedaySecond);
    Play(1);
    // The countdown moves again after one second, so it is measured from the new clock time and
    // does not wait for the lost hour to pass.
    EXPECT_EQ(reopened.RefreshDownTime(), RoleChoicesMgr::OnedaySecond - 1);
}

TEST_F(HangUp, TheRewardIsTakenOnceAndOnlyWhenFinished) {
    auto& m = Sent(2);
    // AutoFinished asked for from outside is a claim, not a way to end the run: it is refused
    // while idle and while running, and pays only once the time is up.
    EXPECT_FALSE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoFinished)) << "nothing started";
    ASSERT_TRUE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning));
    const int coins = user->ReleaseCoin();
    EXPECT_FALSE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoFinished)) << "still running";
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Warning, "hang-up reward refused"));
    EXPECT_EQ(user->ReleaseCoin(), coins);

    EXPECT_FALSE(m.ChangeAutoRoleState(3));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "ChangeAutoRoleState 状态不合法:3"));
    // A number that is no valid state is logged and leaves the running hang-up as it was.
    EXPECT_EQ(m.AutoRoleData().AutoState, RoleChoicesMgr::AutoRunning);

    h.AdvanceClock(RoleChoicesMgr::OnedaySecond);
    Play(1);
    // Read before the claim, since the amounts depend on the heroes sent and the claim empties
    // that list.
    const auto rewards = m.GetAutoReward();
    ASSERT_FALSE(rewards.empty());
    ASSERT_EQ(rewards[0].RewardType, Game::GlobalEnum::RewardType::Coin);
    EXPECT_TRUE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoFinished));
    EXPECT_EQ(user->ReleaseCoin(), coins + rewards[0].Num);
    EXPECT_EQ(tracking.events.back(), std::make_pair(std::string("ok_hangup"), std::string("挂机成功")));
    // The claim itself returns to idle, and that is what makes the second claim below fail and
    // keeps the coins from being paid twice.
    EXPECT_EQ(m.AutoRoleData().AutoState, RoleChoicesMgr::AutoIdle);
    EXPECT_TRUE(m.AutoRoleData().AutoRoleInfos.empty());

    EXPECT_FALSE(m.ChangeAutoRoleState(RoleChoicesMgr::AutoFinished)) << "taken already";
    EXPECT_EQ(user->ReleaseCoin(), coins + rewards[0].Num);
}

TEST_F(Heroes, AManagerWithoutProfileOrTablesStaysEmpty) {
    RoleChoicesMgr bare;
    // Nothing is installed in this context, so the injection has no profile, tables or timer to
    // hand over. Every call after it, Dispose included, has to cope with that and give an empty,
    // null or refusing answer.
    Injection::Context empty;
    Injection::Injector inj(empty);
    bare.InjectFields(inj);
    bare.Awake();
    EXPECT_EQ(bare.RoleMax(), 0);
    EXPECT_EQ(bare.CurSelectRole(), nullptr);
    EXPECT_EQ(bare.CurSelectRoleLevelUp(), 0);
    EXPECT_FALSE(bare.GetRoleLevelFragmentInfo(2001, 1).has_value());
    EXPECT_TRUE(bare.GetAutoReward().empty());
    EXPECT_FALSE(bare.ChangeAutoRoleState(RoleChoicesMgr::AutoRunning));
    bare.Dispose();
}

}  // namespace
