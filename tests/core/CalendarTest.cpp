/*
 * Pins down the calendar-day, Unix-time and duration-text functions of Tools and Timer. The
 * CalendarTest fixture fixes the time zone to UTC and swaps in a manual clock, so a test first
 * sets the instant and then checks what the functions make of "now". Tests that need another zone
 * open a nested ScopedTimeZone, which hands UTC back when the test body ends. The duration
 * formatters depend only on their argument and run without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CoreTestSupport.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "engine/log/Log.h"

using Game::Tools;
using Game::Core::Timer;

namespace {

// UTC of a UTC wall-clock time, for building test instants.
std::int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // The sum is plain arithmetic with no zone applied: Utc(2024, 3, 7, 12) is 19789 days * 86400
    // + 43200 = 1709812800.
    return engine::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

class CalendarTest : public ::testing::Test {
  protected:
    // Noon keeps the instant well away from both day boundaries; with the fixture's UTC zone the
    // local date is exactly y/m/d.
    void SetToday(int y, int m, int d) { clock->SetUtc(Utc(y, m, d, 12)); }

    coretest::ScopedTimeZone tz{"UTC0"};
    coretest::ScopedManualClock clock;
};

TEST_F(CalendarTest, TodayTextIsTheLocalDateWithoutLeadingZeros) {
    clock->SetUtc(Utc(2024, 3, 7, 12));
    EXPECT_EQ(Tools::TodayText(), "2024/3/7");
    // Nine hours east it is already the next day.
    coretest::ScopedTimeZone tokyo("JST-9");
    // 20:00 UTC on the 6th plus nine hours is 05:00 on the 7th. In a POSIX TZ string the sign is
    // reversed, so "JST-9" lies east of UTC.
    clock->SetUtc(Utc(2024, 3, 6, 20));
    EXPECT_EQ(Tools::TodayText(), "2024/3/7");
}

struct LargeTimeCase {
    const char* stored;
    // True only for a day strictly before 2024/3/10, the day the test sets; the same day, later
    // days and the unreadable "x/y/z" expect false.
    bool beforeToday;
};

class IsLargeTimeTest : public CalendarTest, public ::testing::WithParamInterface<LargeTimeCase> {};

TEST_P(IsLargeTimeTest, ComparesPartsAsNumbers) {
    SetToday(2024, 3, 10);
    EXPECT_EQ(Tools::IsLargeTime(GetParam().stored), GetParam().beforeToday) << GetParam().stored;
}

INSTANTIATE_TEST_SUITE_P(
    Stored, IsLargeTimeTest,
    ::testing::Values(LargeTimeCase{"0/0/0", true}, LargeTimeCase{"2024/3/10", false},
                      LargeTimeCase{"2024/3/9", true},
                      LargeTimeCase{"2024/3/7", true},  // "7" < "10" as numbers, not as text
                      LargeTimeCase{"2024/2/28", true}, LargeTimeCase{"2023/12/31", true},
                      LargeTimeCase{"2024/3/11", false}, LargeTimeCase{"2025/1/1", false},
                      LargeTimeCase{"x/y/z", false}));

struct DistanceCase {
    int year, month, day;  // today
    const char* stored;
    // Whole days from the stored day up to today, never negative: a stored day equal to today or
    // after it expects 0.
    int days;
};

class DistanceLastTimeTest : public CalendarTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceLastTimeTest, CountsCalendarDays) {
    const auto& c = GetParam();
    SetToday(c.year, c.month, c.day);
    EXPECT_EQ(Tools::DistanceLastTime(c.stored), c.days) << c.stored;
}

// Each distance counts midnights passed, not differences between the fields: 2024/2/28 to 2024/3/1
// passes the 29th and gives 2, while 2023/2/28 to 2023/3/1 gives 1. From 2024/3/1 to 2025/3/1 is
// 365 because the leap day lies before the start.
INSTANTIATE_TEST_SUITE_P(
    MonthAndYearEnds, DistanceLastTimeTest,
    ::testing::Values(DistanceCase{2025, 1, 1, "2024/12/31", 1}, DistanceCase{2024, 2, 1, "2024/1/31", 1},
                      DistanceCase{2024, 3, 1, "2024/2/28", 2},  // leap year
                      DistanceCase{2024, 3, 1, "2024/2/29", 1}, DistanceCase{2023, 3, 1, "2023/2/28", 1},
                      DistanceCase{2025, 3, 1, "2024/3/1", 365}, DistanceCase{2024, 3, 10, "2024/3/10", 0},
                      DistanceCase{2024, 3, 10, "2024/3/11", 0},  // future
                      DistanceCase{2024, 3, 10, "2099/1/1", 0}));

TEST_F(CalendarTest, DistanceFromNeverOrAnUnreadableDayCountsFrom1970) {
    SetToday(2024, 3, 10);
    // The day number counts from 1970/1/1 as day 0, so for 2024/3/10 it is 19792, which is also
    // the expected distance.
    const int since1970 = static_cast<int>(engine::DaysFromCivil(2024, 3, 10));
    engine::LogCapture capture;
    EXPECT_EQ(Tools::DistanceLastTime("0/0/0"), since1970);
    // This has to be checked before the loop, because the unreadable texts below do write to the
    // same capture.
    EXPECT_TRUE(capture.Lines().empty());  // "never" is a normal value
    // The first two have the right shape but name a day or month that does not exist; the others
    // lack the three parts.
    for (const char* bad : {"2023/2/29", "2024/13/1", "yesterday", "", "2024/3"}) {
        EXPECT_EQ(Tools::DistanceLastTime(bad), since1970) << bad;
    }
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "Tools.DistanceLastTime: \"2023/2/29\" is not a date"));
}

TEST_F(CalendarTest, NowUnixIsSixtyFourBit) {
    clock->SetUtc(Utc(2100, 1, 1));
    // The value is above 2147483647, the largest signed 32-bit number, so a narrowing anywhere on
    // the way would show here.
    EXPECT_EQ(Timer::GetNowUnix(), 4102444800);
}

TEST_F(CalendarTest, GetDateTimeReadsUnixSecondsAsLocalTime) {
    EXPECT_EQ(Timer::GetDateTime("0"), (engine::CivilDateTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Timer::GetDateTime("1709812800"), (engine::CivilDateTime{2024, 3, 7, 12, 0, 0}));
    EXPECT_EQ(Timer::GetDateTime("4102444800"), (engine::CivilDateTime{2100, 1, 1, 0, 0, 0}));
    coretest::ScopedTimeZone tokyo("JST-9");
    EXPECT_EQ(Timer::GetDateTime("1709812800"), (engine::CivilDateTime{2024, 3, 7, 21, 0, 0}));
    // The way back: 21:00 read as Tokyo time is 12:00 UTC, the same number that was parsed on the
    // line before.
    EXPECT_EQ(Timer::ConvertDateTimeInt({2024, 3, 7, 21, 0, 0}), 1709812800);
}

TEST_F(CalendarTest, GetDateTimeOfBadTextIsTheEpochAndLogged) {
    engine::LogCapture capture;
    // One text has a trailing letter and one is too large for 64 bits; each must fall back to the
    // epoch and add one log line, hence the count of 3.
    for (const char* bad : {"12a", "", "99999999999999999999999"}) {
        EXPECT_EQ(Timer::GetDateTime(bad), (engine::CivilDateTime{1970, 1, 1, 0, 0, 0})) << bad;
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Timer.GetDateTime: \"12a\" is not a unix time"));
    EXPECT_EQ(capture.Count("is not a unix time"), 3);
}

TEST_F(CalendarTest, SecondsToMidnight) {
    clock->SetUtc(Utc(2024, 3, 7, 12));
    EXPECT_EQ(Timer::GetMorrrowLerpTimes(), 12 * 3600);
    clock->SetUtc(Utc(2024, 3, 7));
    // Exactly at midnight the next midnight is a full day away, so the result is 86400 and not 0.
    EXPECT_EQ(Timer::GetMorrrowLerpTimes(), 86400);
    clock->SetUtc(Utc(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(Timer::GetMorrrowLerpTimes(), 1);
}

TEST_F(CalendarTest, SecondsToMidnightAcrossAClockChange) {
    // Both expected values rest on Berlin's daylight saving rules, so without the zone file the
    // test is skipped and not failed.
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) {
        GTEST_SKIP() << "no time zone data";
    }
    coretest::ScopedTimeZone berlin("Europe/Berlin");
    // 2024-03-31 01:00 CET: the day loses its 02:00 hour, midnight is 22 h away, not 23.
    clock->SetUtc(Utc(2024, 3, 31, 0));
    // The next midnight is already summer time, 22:00 UTC, and the clock stands at 00:00 UTC.
    EXPECT_EQ(Timer::GetMorrrowLerpTimes(), 22 * 3600);
    // 2024-10-27 00:30 CEST: the day gets 02:00 twice, midnight is 24.5 h away.
    clock->SetUtc(Utc(2024, 10, 26, 22, 30));
    // The next midnight is winter time again, 23:00 UTC on the 27th, and the clock stands at 22:30
    // UTC on the 26th: 88200 seconds.
    EXPECT_EQ(Timer::GetMorrrowLerpTimes(), 24 * 3600 + 1800);
}

struct DurationCase {
    // The formatter under test is part of the row, so one test body serves all three functions.
    std::string (*format)(int);
    int seconds;
    const char* text;
};

class DurationTextTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, Formats) {
    EXPECT_EQ(GetParam().format(GetParam().seconds), GetParam().text);
}

// The leading unit grows past two digits and does not carry over: 360000 s is "100:00:00" and 6000
// s is "100:00" in minutes and seconds. GetTimeMinute rounds down, so 599 s gives "09" and 59 s
// gives "00". A negative duration is shown as zero.
INSTANTIATE_TEST_SUITE_P(Texts, DurationTextTest,
                         ::testing::Values(DurationCase{&Tools::GetTimeHour, 3661, "01:01:01"},
                                           DurationCase{&Tools::GetTimeHour, 35999, "09:59:59"},
                                           DurationCase{&Tools::GetTimeHour, 36000, "10:00:00"},
                                           DurationCase{&Tools::GetTimeHour, 0, "00:00:00"},
                                           DurationCase{&Tools::GetTimeHour, 360000, "100:00:00"},
                                           DurationCase{&Tools::GetTimeHour, -5, "00:00:00"},
                                           DurationCase{&Tools::GetTimeSecond, 59, "00:59"},
                                           DurationCase{&Tools::GetTimeSecond, 599, "09:59"},
                                           DurationCase{&Tools::GetTimeSecond, 600, "10:00"},
                                           DurationCase{&Tools::GetTimeSecond, 6000, "100:00"},
                                           DurationCase{&Tools::GetTimeMinute, 599, "09"},
                                           DurationCase{&Tools::GetTimeMinute, 600, "10"},
                                           DurationCase{&Tools::GetTimeMinute, 59, "00"}));

}  // namespace
