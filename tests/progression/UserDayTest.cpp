/*
 * Checks when UserModel notices a new day and when it tells its listeners. A change found before
 * the home screen is built stays pending until GlobalInitFinish; after that, midnight or a resume
 * dispatches it at once. The tests move the fixture's clock or the stored login date, send the
 * events, and compare the recorded day counts with the saved profile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"

namespace {

using profiletest::kDay;
using profiletest::kNewYear2026;
using profiletest::PlayedProfile;
using profiletest::ProfileFixture;

// Records every day reset the model dispatches, after its own.
class UserDay : public ProfileFixture {
  protected:
    // Call it before HomeBuilt, or the first reset is missed. Older records are cleared and the
    // handle is replaced, so only the given model is watched.
    Game::UserModel& Watch(Game::UserModel& model) {
        resets.clear();
        sub = model.OnEveryDayResetEvent.Subscribe([this](int days) { resets.push_back(days); });
        return model;
    }
    void HomeBuilt() { Game::EventManager::GlobalInitFinish.BroadCastEvent(); }
    std::vector<int> resets;
    Game::EventHandle sub;
};

TEST_F(UserDay, ANewProfilesFirstHomeBuildResetsWithZeroDaysAndFullPower) {
    auto& user = Watch(StartFromStore());
    const Game::GameInitTable* row = InitRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(user.Info().TodayAdCount, row->AdsNum) << "the first-launch values are in";
    // Spends some power first, so that the refill to the limit can be seen.
    ASSERT_TRUE(user.ChangePower(-5));
    EXPECT_TRUE(user.IsSecondDayOnline());
    HomeBuilt();
    EXPECT_EQ(resets, std::vector<int>{0});
    EXPECT_EQ(user.Power(), user.PowerLimit());
    EXPECT_EQ(user.Info().TodayAdCount, 0);
    EXPECT_EQ(OnDisk().Power, row->MaxBodyStrength) << "the reset is saved";
    HomeBuilt();
    EXPECT_EQ(resets, std::vector<int>{0}) << "back on the home screen after a battle: no second reset";
}

TEST_F(UserDay, ASecondStartOnTheSameDayResetsNothing) {
    // This first run uses up its reset and stores the date; an hour later the second run finds the
    // same day.
    StartFromStore();
    HomeBuilt();
    StopUser();
    h.AdvanceClock(3600);
    auto& user = Watch(StartFromStore());
    HomeBuilt();
    EXPECT_TRUE(resets.empty());
    EXPECT_FALSE(user.IsSecondDayOnline());
}

TEST_F(UserDay, MidnightWhilePlayingResetsAtOnceAndSavesTheListenersChangesOnce) {
    Clock().SetUtc(kNewYear2026 + kDay - 60);  // 2026-01-01 23:59
    Game::UserInfo info = PlayedProfile();
    info.TodayCoinAds = 4;
    auto& user = Watch(Start(info));
    // A later listener changes its own record; the one write after the reset carries it.
    auto gifts =
        user.OnEveryDayResetEvent.Subscribe([&](int) { user.GiftData().MonthInfo = Game::MonthInfo{}; });
    HomeBuilt();
    EXPECT_TRUE(resets.empty());
    // From 23:59 two minutes of play reach 00:01 on 2 January, so the day changes with no restart
    // or resume.
    Play(120);
    EXPECT_EQ(resets, std::vector<int>{1});
    EXPECT_EQ(user.Info().LastLoginTime, "2026/1/2");
    const Game::UserInfo disk = OnDisk();
    EXPECT_EQ(disk.Power, 30);
    EXPECT_EQ(disk.TodayCoinAds, 0);
    EXPECT_TRUE(disk.GiftData.MonthInfo.has_value());
}

TEST_F(UserDay, ANewDayFoundByAResumeIsDispatchedAtOnce) {
    Clock().SetUtc(kNewYear2026 + 3600);
    Game::UserInfo info = PlayedProfile();
    info.TodayCoinAds = 3;
    auto& user = Watch(Start(info));
    HomeBuilt();
    Game::EventManager::GameExitEvent.BroadCastEvent();
    // From 01:00 on 1 January to 01:00 on 3 January, hence the count of 2.
    h.AdvanceClock(2 * kDay);
    // The backup holds the file as it was before the latest write. If the resume wrote twice, the
    // backup would contain the first of those writes instead of this text.
    const std::string beforeResume = FileText("settings.json");
    Game::EventManager::GameResumeEvent.BroadCastEvent();
    EXPECT_EQ(resets, std::vector<int>{2});
    EXPECT_EQ(user.Power(), 30);
    EXPECT_EQ(OnDisk().LastLoginTime, "2026/1/3");
    EXPECT_EQ(OnDisk().TodayCoinAds, 0);
    EXPECT_EQ(FileText("settings.json.bak"), beforeResume) << "the time away and the reset in one write";
}

TEST_F(UserDay, ADayChangeFoundBeforeTheHomeScreenWaitsForItAndSurvivesAResume) {
    Game::UserInfo info = PlayedProfile();
    // From 30 December to 1 January is 2 days, the count that must survive until the home screen
    // is built.
    info.LastLoginTime = "2025/12/30";
    auto& user = Watch(Start(info));
    Game::EventManager::GameExitEvent.BroadCastEvent();
    Game::EventManager::GameResumeEvent.BroadCastEvent();  // same day now: the pending change stays
    EXPECT_TRUE(resets.empty());
    HomeBuilt();
    EXPECT_EQ(resets, std::vector<int>{2});
    EXPECT_FALSE(user.IsSecondDayOnline());
}

TEST_F(UserDay, AYearBoundaryIsOneDay) {
    Clock().SetUtc(1704067200);  // 2024-01-01
    EXPECT_TRUE(Game::Tools::IsLargeTime("2023/12/31"));
    // Subtracting day numbers within the year would give 1 - 365 = -364, so the year has to be
    // taken into account.
    EXPECT_EQ(Game::Tools::DistanceLastTime("2023/12/31"), 1);
    Game::UserInfo info = PlayedProfile();
    info.LastLoginTime = "2023/12/31";
    Watch(Start(info));
    HomeBuilt();
    EXPECT_EQ(resets, std::vector<int>{1});
}

TEST_F(UserDay, ADayLongerAgoThanAYearCountsAsZeroDays) {
    Game::UserInfo info = PlayedProfile();
    info.LastLoginTime = "2024/1/1";
    Watch(Start(info));
    HomeBuilt();
    // The reset still happens after 731 days; only the count handed to listeners becomes 0.
    EXPECT_EQ(resets, std::vector<int>{0});
}

}  // namespace
