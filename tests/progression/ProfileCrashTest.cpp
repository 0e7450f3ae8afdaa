#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "ProfileFixture.h"

namespace {

using profiletest::PlayedProfile;
using profiletest::ProfileFixture;

class ProfileCrash : public ProfileFixture {};

// Reads every value the child announced until it is gone.
std::vector<int> Drain(int fd) {
    std::vector<int> values;
    int value = 0;
    while (::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        values.push_back(value);
    return values;
}

// A child saves the profile in a loop, announcing each coin total before saving it, and is killed at
// a random moment. After every kill the stored profile must load and hold one of the last two totals
// announced: the one being written or the one before.
TEST_F(ProfileCrash, APlayerKilledInTheMiddleOfASaveLosesAtMostThatSave) {
    constexpr int kKills = 200;
    auto& user = Start(PlayedProfile());
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int survived = 0;
    int lost = 0;
    for (int round = 0; round < kKills; ++round) {
        // A fresh range of totals per round, saved here first: the floor of what the disk may hold.
        ASSERT_TRUE(user.ChangeCoin(1000000, false));
        const int base = user.ReleaseCoin();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            for (int i = 0; i < 100000; ++i) {
                const int next = user.ReleaseCoin() + 1;
                if (::write(pipeFds[1], &next, sizeof next) != static_cast<ssize_t>(sizeof next))
                    ::_exit(2);
                user.ChangeCoin(1, false);
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::vector<int> announced{base};
        for (int v : Drain(pipeFds[0]))
            announced.push_back(v);
        ::close(pipeFds[0]);

        engine::Settings disk(h.DataDir());
        const bool loaded = disk.Load();
        const Game::ProfileParse parse = Game::ProfileCodec::Parse(disk.GetString("UserInfo.txt"), {});
        const int stored = parse.info.ReleaseCoin;
        const size_t n = announced.size();
        const bool recent = stored == announced[n - 1] || (n >= 2 && stored == announced[n - 2]);
        if (loaded && parse.readable && recent) {
            ++survived;
        } else {
            ++lost;
            ADD_FAILURE() << "round " << round << ": stored " << stored << ", last announced "
                          << announced.back() << (parse.readable ? "" : " (unreadable)");
        }
    }
    std::printf("crash injection: %d of %d kills survived, %d profiles lost or corrupt\n", survived, kKills,
                lost);
    EXPECT_EQ(lost, 0);
}

}  // namespace
