/*
 * Checks how power comes back with time: a point for each full recovery interval, with the
 * left-over seconds banked. Tests start a user from a profile, let time pass with Play, or step
 * the clock between Exit and Resume, then compare the live model with the settings and the file on
 * disk. Exit stores the banked seconds and Resume adds the time away to them, so the order of
 * these calls decides what is counted. The profile used here starts at 10 power and gains a point
 * every 300 s unless a test changes it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ProfileFixture.h"
#include "core/events/EventManager.h"

namespace {

using profiletest::PlayedProfile;
using profiletest::ProfileFixture;

class UserPower : public ProfileFixture {
  protected:
    void Exit() { Game::EventManager::GameExitEvent.BroadCastEvent(); }
    void Resume() { Game::EventManager::GameResumeEvent.BroadCastEvent(); }
};

TEST_F(UserPower, BankedSecondsCarryOverTheTimeAwayAndTheNextPointComesOnTime) {
    auto& user = Start(PlayedProfile());
    Play(200);
    EXPECT_EQ(user.PowerTimePassed(), 200);
    Exit();
    EXPECT_EQ(Settings().GetInt(Game::UserModel::PreOffLineHavePassTime), 200);
    h.AdvanceClock(250);
    Resume();
    // 200 + 250 = 450 s: one point of 300 s, and 150 s stay banked. The point is on disk straight
    // after the resume. Then 150 + 149 = 299 s is one short, and the next second completes the
    // point.
    EXPECT_EQ(user.Power(), 11) << "200 banked + 250 away = one point of 300 s";
    EXPECT_EQ(user.PowerTimePassed(), 150);
    EXPECT_EQ(OnDisk().Power, 11);
    Play(149);
    EXPECT_EQ(user.Power(), 11);
    Play(1);
    EXPECT_EQ(user.Power(), 12) << "the next point 150 s later";
}

TEST_F(UserPower, ANewStartCountsTheTimeSinceTheLastExit) {
    Start(PlayedProfile());
    Play(100);
    Exit();
    StopUser();
    // 3 * 300 + 250 = 1150 s away, and with the 100 s banked 1250 s: four points and 50 s over.
    // Without the stored bank it would be only three.
    h.AdvanceClock(3 * 300 + 250);
    auto& user = StartFromStore();
    EXPECT_EQ(user.Power(), 14) << "100 s banked + 1150 s away = 4 points of 300 s";
    EXPECT_EQ(user.PowerTimePassed(), 50);
}

TEST_F(UserPower, AGainStopsAtTheCapAndStillSucceeds) {
    Game::UserInfo info = PlayedProfile();
    info.Power = 28;
    auto& user = Start(info);
    std::vector<int> announced;
    auto sub = Game::EventManager::UserPowerChangedEvent.Subscribe([&](int v) { announced.push_back(v); });
    EXPECT_TRUE(user.ChangePower(5));
    EXPECT_EQ(user.Power(), 30);
    EXPECT_TRUE(user.ChangePower(1)) << "at the cap a gain still reports success";
    EXPECT_EQ(user.Power(), 30);
    // The event carries the power after the cap, not the gain asked for, and it is sent even when
    // the power was already at 30.
    EXPECT_EQ(announced, (std::vector<int>{30, 30}));
}

TEST_F(UserPower, TheClockSetBackGivesNothingAndTakesNothing) {
    auto& user = Start(PlayedProfile());
    Play(100);
    Exit();
    Clock().SetUtc(profiletest::kNewYear2026 - 5000);
    Resume();
    // Now lies before the stored exit time, so the time away would be negative. It counts as none,
    // and the 100 s banked before the exit come through unchanged.
    EXPECT_EQ(user.Power(), 10);
    EXPECT_EQ(user.PowerTimePassed(), 100) << "the banked seconds are kept, no more";
    EXPECT_EQ(Settings().GetInt64(Game::UserModel::LastLoginOutTime), profiletest::kNewYear2026 - 5000)
        << "used once: the mark moves to now";
    EXPECT_EQ(Settings().GetInt(Game::UserModel::PreOffLineHavePassTime), 0);
}

TEST_F(UserPower, TwoResumesGrantTheTimeAwayOnce) {
    auto& user = Start(PlayedProfile());
    Exit();
    h.AdvanceClock(600);
    Resume();
    EXPECT_EQ(user.Power(), 12);
    // The first resume used up the 600 s for two points, so a second one finds nothing left to
    // grant.
    Resume();
    EXPECT_EQ(user.Power(), 12);
    h.AdvanceClock(600);  // played on, but a resume without an exit brings no time away
    Resume();
    EXPECT_EQ(user.Power(), 12);
}

TEST_F(UserPower, ANeverStoredLogoutTimeGivesNoPower) {
    auto& user = Start(PlayedProfile());
    EXPECT_EQ(user.Power(), 10) << "a missing LastLoginOutTime reads as 0: the guard takes it as no time";
    EXPECT_EQ(user.PowerTimePassed(), 0);
}

TEST_F(UserPower, NoRecoveryTimeRecoversNothing) {
    Game::UserInfo info = PlayedProfile();
    info.PowerRecovery = 0;
    auto& user = Start(info);
    Play(1000);
    Exit();
    h.AdvanceClock(100000);
    Resume();
    Play(10);
    EXPECT_EQ(user.Power(), 10);
    info.PowerRecovery = -5;
    auto& negative = Start(info);
    Play(10);
    EXPECT_EQ(negative.Power(), 10);
}

TEST_F(UserPower, TheTimeAwayAndItsKeysReachTheDiskInOneWrite) {
    Start(PlayedProfile());
    Play(200);
    Exit();
    // Taken after the exit has saved, so that it can be compared with the backup later. A second
    // write during the resume would put a half-updated file into the backup.
    const std::string beforeResume = FileText("settings.json");
    h.AdvanceClock(250);
    Resume();
    // The store keeps the file it replaced: after one write that is the file from before the resume.
    EXPECT_EQ(FileText("settings.json.bak"), beforeResume);
    engine::Settings fresh(h.DataDir());
    fresh.Load();
    EXPECT_EQ(fresh.GetInt(Game::UserModel::PreOffLineHavePassTime), 0);
    EXPECT_EQ(fresh.GetInt64(Game::UserModel::LastLoginOutTime), Game::Core::Timer::GetNowUnix());
    EXPECT_EQ(Game::ProfileCodec::Parse(fresh.GetString("UserInfo.txt"), {}).info.Power, 11);
}

TEST_F(UserPower, APointEarnedOnlineMovesTheLogoutMarkSoACrashCountsNothingTwice) {
    Start(PlayedProfile());
    Play(300);
    EXPECT_EQ(OnDisk().Power, 11);
    Play(100);
    // The process dies here: no exit notice. The next start counts from the last point.
    user.reset();
    // Only the 100 s since the point and these 200 s may count. Counting from before the point
    // would pay again for the 300 s already saved as power 11.
    h.AdvanceClock(200);
    auto& again = StartFromStore();
    EXPECT_EQ(again.Power(), 12) << "100 s after the point + 200 s dead = one point";
    EXPECT_EQ(again.PowerTimePassed(), 0);
}

TEST_F(UserPower, PowerComesBackWhileTheGameIsPaused) {
    Game::UserInfo info = PlayedProfile();
    info.PowerRecovery = 5;
    auto& user = Start(info);
    // Only the game timer is paused. Recovery must not hang on it, so five seconds at a recovery
    // time of 5 still bring one point.
    timer.Pause(true);
    Play(5);
    EXPECT_EQ(user.Power(), 11);
}

}  // namespace
