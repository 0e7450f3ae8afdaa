/*
 * Runs the stage manager on small JSON tables written for each test and checks which stages it
 * lists, which are locked or selected, how it steps through monster groups and what a battle pays.
 * Each test calls Make first, which writes and loads the tables, fills the profile and wakes the
 * manager; its arguments vary the highest stage, the first-clear rewards and whether the tutorial
 * is done. The manager gets tables, profile and timer through the injection context, while coins
 * and kills reach it through static events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tables/TableFixture.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "progression/UserModel.h"
#include "tables/rows/StageRows.h"

namespace {

using Game::GlobalEnum;

// A stage manager on hand-written tables: the tutorial stage 100, stages 101 and 102, their groups and
// rewards, for a profile whose highest stage is given.
class SceneMapMgrTest : public tablestest::TablesFixture {
  protected:
    // The order matters: the tables must be on disk before tables.Init, and the profile filled
    // before Awake, because the tests read the list, locks and current stage straight after it.
    // The default first-clear lists differ in length, three ids to two amounts, so the tests that
    // look at rewards pass their own.
    void Make(int userMapId, const std::string& firstIds = "[50001, 50006, 50002]",
              const std::string& firstNums = "[100, 0]", bool finishGuide = true) {
        WriteConfig({"MapTable", "MonsterRefreshTable", "RewardItemTable", "ArtResourceTableTable"});
        Write("MapTable", R"({"MapArray": [
            {"Id": 100, "Time": 60},
            {"Id": 101, "Time": 300, "ResId": 101, "FirstRewardId": )" +
                              firstIds + R"(, "FirstRewadNum": )" + firstNums + R"(,
             "CommonRewardId": [50001], "CommonRewadNum": [40],
             "FailureRewardId": [50001, 50006], "FailureRewadNum": [5, 1]},
            {"Id": 102, "Time": 120}]})");
        // The thousands of a row id name the stage: 101002 is the second group of stage 101. Row
        // 101004 stands after 102001, where a scan that stops at the first later stage does not
        // get, and 101003 leaves out its percents.
        Write("MonsterRefreshTable", R"({"MonsterRefreshArray": [
            {"Id": 100001, "MonsterId": [1], "MonsterNum": [1]},
            {"Id": 101001, "HPPercent": 0.1, "DamagePercent": 0.2, "SpeedPercent": 0.3},
            {"Id": 101002, "HPPercent": 0.5, "DamagePercent": 0.6, "SpeedPercent": 0.7},
            {"Id": 101003},
            {"Id": 102001},
            {"Id": 101004}]})");
        Write("RewardItemTable", R"({"RewardItemArray": [
            {"Id": 50001, "Type": 1, "Description": 13001},
            {"Id": 50002, "Type": 2, "Description": 13002},
            {"Id": 50006, "Type": 6, "Description": 13006}]})");
        // Stages and rewards share this table. 50002 has no row here, which is what drops it from
        // the rewards.
        Write("ArtResourceTableTable", R"({"ArtResourceTableArray": [
            {"Id": 101, "ResourceId": "Stage101", "IconId": "stage_101"},
            {"Id": 50001, "IconId": "coin"}, {"Id": 50006, "IconId": "skull"}]})");
        tables.Init();
        Game::UserInfo info;
        info.MapId = userMapId;
        info.FinishGuide = finishGuide;
        user.Init(info, nullptr);
        context.InstallAll(&tables, &user, &timer);
        Injection::Injector injector(context);
        mgr.InjectFields(injector);
        mgr.Awake();
    }
    // The manager is disposed first, while the timer and the profile injected into it are still
    // usable.
    ~SceneMapMgrTest() override {
        mgr.Dispose();
        timer.Dispose();
        user.Dispose();
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (auto& i : mgr.MapItemInfos())
            ids.push_back(i.Id);
        return ids;
    }

    Game::UserModel user;
    Game::Core::Timer timer;
    Game::SceneMapMgr mgr;
};

// The tutorial row 100 is left out, so 101 is the first entry and numbered 1-1. Its ResId 101 is
// resolved through the art row into the resource and icon names.
TEST_F(SceneMapMgrTest, ListsTheStagesAfterTheTutorialWithTheirNumbersAndLocks) {
    Make(101);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 102}));
    const auto& infos = mgr.MapItemInfos();
    EXPECT_EQ(infos[0].SceneNum, "1-1");
    EXPECT_EQ(infos[0].ResId, "Stage101");
    EXPECT_EQ(infos[0].IconId, "stage_101");
    EXPECT_FALSE(infos[0].Lock);
    EXPECT_TRUE(infos[1].Lock);
    EXPECT_TRUE(infos[0].Select);
    ASSERT_NE(mgr.CurMapItemInfo(), nullptr);
    EXPECT_EQ(mgr.CurMapItemInfo()->Id, 101);
    EXPECT_TRUE(mgr.IsLock(102));
    EXPECT_FALSE(mgr.IsLock(101));
}

TEST_F(SceneMapMgrTest, InTheTutorialOnlyItsStageIsListedAndPlayed) {
    // Stage 103 is in no table, yet with the guide unfinished stage 100 is both the whole list and
    // the current stage. Its one group is row 100001.
    Make(103, "[50001]", "[100]", false);
    EXPECT_EQ(Ids(), (std::vector<int>{100}));
    ASSERT_NE(mgr.CurMapItemInfo(), nullptr);
    EXPECT_EQ(mgr.CurMapItemInfo()->Id, 100) << "whatever stage the profile names";
    EXPECT_EQ(mgr.CurMapMonsterRefreshs().size(), 1u);
}

TEST_F(SceneMapMgrTest, GroupsAreTheStagesRowsInTableOrderUpToTheFirstLaterStage) {
    Make(101);
    std::vector<int> rows;
    for (auto* r : mgr.CurMapMonsterRefreshs())
        rows.push_back(r->Id);
    EXPECT_EQ(rows, (std::vector<int>{101001, 101002, 101003}));
    // The stage time shared among its groups: 300 / 3 = 100.
    EXPECT_FLOAT_EQ(mgr.MonsterGroupAverageTime(), 100.f);
    EXPECT_FLOAT_EQ(mgr.GetMapGroupFactor().HpFator, 0.1f);
    EXPECT_FLOAT_EQ(mgr.GetMapGroupFactor().DamageFator, 0.2f);
    EXPECT_FLOAT_EQ(mgr.GetMapGroupFactor().SpeedFator, 0.3f);

    // Each step goes one row on, so the index runs 0, 1, 2. The third step has no row left: it
    // raises the end flag and leaves the index alone, so the current row stays readable.
    mgr.ChangeMonsterGroupIndex();
    EXPECT_EQ(mgr.CurMonsterGroupIndex(), 1);
    EXPECT_FLOAT_EQ(mgr.GetMapGroupFactor().SpeedFator, 0.7f);
    EXPECT_EQ(mgr.CurMapMonsterRefreshTable()->Id, 101002);
    mgr.ChangeMonsterGroupIndex();
    EXPECT_FALSE(mgr.CurMapEnd());
    mgr.ChangeMonsterGroupIndex();
    EXPECT_TRUE(mgr.CurMapEnd());
    EXPECT_EQ(mgr.CurMonsterGroupIndex(), 2) << "the index stays on the last row";

    // A stage id with no info falls back to the first one listed.
    mgr.ChangeMap(999);
    // Changing the stage also restarts its groups: the end flag is cleared and the index returns
    // to 0.
    EXPECT_EQ(mgr.CurMapItemInfo()->Id, 101);
    EXPECT_FALSE(mgr.CurMapEnd());
    EXPECT_EQ(mgr.CurMonsterGroupIndex(), 0);
}

TEST_F(SceneMapMgrTest, SelectingAStageNotifiesOnceAndTheSameStageNotAgain) {
    Make(102);
    int notices = 0;
    auto sub = mgr.OnMapInfoRefreshNotify.Subscribe([&] { ++notices; });
    // The profile starts the manager on 102, so the first call is a change; the second finds 101
    // already selected.
    mgr.SelectMapItem(101);
    EXPECT_EQ(notices, 1);
    mgr.SelectMapItem(101);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(mgr.MapItemInfos()[0].Select);
    EXPECT_FALSE(mgr.MapItemInfos()[1].Select);
}

TEST_F(SceneMapMgrTest, UnlockingOpensTheNextStageOnlyOnce) {
    Make(101);
    ASSERT_NE(mgr.GetNextMapItemInfo(101), nullptr);
    EXPECT_EQ(mgr.GetNextMapItemInfo(101)->Id, 102);
    EXPECT_EQ(mgr.GetNextMapItemInfo(102), nullptr);
    // The argument is the stage just cleared, not the one to open: 101 opens 102, both in the list
    // and in the profile.
    mgr.UnlockMapItem(101);
    EXPECT_FALSE(mgr.MapItemInfos()[1].Lock);
    EXPECT_FALSE(mgr.IsLock(102));
    EXPECT_EQ(user.MapId(), 102) << "the profile holds the highest stage";
    mgr.UnlockMapItem(102);  // nothing after the last stage
}

TEST_F(SceneMapMgrTest, RewardsFollowTheOutcomeAndAddTheBattlesCoinsAndKills) {
    struct Case {
        int userMapId;
        bool success;
        std::vector<std::pair<int, int>> expected;  // id, amount
    };
    const std::vector<Case> cases = {
        // First clear: the First list, coins and kills added; 50002 has no art row and is left out.
        {101, true, {{50001, 107}, {50006, 3}}},
        // Already cleared before this battle: the Common list.
        {102, true, {{50001, 47}}},
        {101, false, {{50001, 12}, {50006, 4}}},
    };
    // Three amounts for three ids, so 50002 is dropped for its missing art row and not for a
    // missing amount.
    Make(101, "[50001, 50006, 50002]", "[100, 0, 9]");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.userMapId) + (c.success ? " won" : " lost"));
        // A new manager for each case, so that coins and kills counted in one case do not carry
        // over into the next.
        Game::SceneMapMgr fresh;
        Game::UserInfo info;
        info.MapId = c.userMapId;
        info.FinishGuide = true;
        user.Init(info, nullptr);
        Injection::Injector injector(context);
        fresh.InjectFields(injector);
        fresh.Awake();
        // Matters in the second case, where the profile would start on 102, a stage without reward
        // lists.
        fresh.SelectMapItem(101);
        // Sent after Awake, so the manager is already counting. Coins go onto 50001 and kills onto
        // 50006: a first clear gives 100 + 7 = 107 and 0 + 3 = 3, a loss 5 + 7 = 12 and 1 + 3 = 4.
        // The Common list gives 40 + 7 = 47 and has no 50006 entry for the kills.
        Game::EventManager::PlayerCoinChangedEvent.BroadCastEvent(7);
        Game::EventManager::PlayerKillMonsterCountChangedEvent.BroadCastEvent(3);
        std::vector<std::pair<int, int>> got;
        for (const Game::RewardInfo& r : fresh.GetCurMapReward(c.success))
            got.push_back({r.RewardId, r.Num});
        EXPECT_EQ(got, c.expected);
        fresh.Dispose();
    }
}

TEST_F(SceneMapMgrTest, RewardListsOfUnequalLengthAreReadOnlyAsFarAsBothGo) {
    // Three ids against one amount leave one reward; the mismatch is logged and not fatal.
    Make(101, "[50001, 50006, 50001]", "[100]");
    auto rewards = mgr.GetCurMapReward(true);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].RewardId, 50001);
    EXPECT_EQ(rewards[0].Num, 100);
    EXPECT_EQ(rewards[0].IconId, "coin");
    EXPECT_EQ(rewards[0].DesId, 13001);
    EXPECT_EQ(rewards[0].RewardType, GlobalEnum::RewardType::Coin);
    EXPECT_TRUE(h.log.Contains("stage 101: reward ids and amounts differ in length"));
}

}  // namespace
