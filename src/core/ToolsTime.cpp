/*
 * Turns the current day into year/month/day text, measures stored texts of that form against it,
 * and formats second counts as clock text. A stored text goes through SplitSlash and ReadInt;
 * ReadDate adds the calendar check that DistanceLastTime relies on, while IsLargeTime compares the
 * bare numbers. Today is read from the engine clock in local time on each call, so results change
 * at local midnight.
 */
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/Tools.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace Game {
namespace {

engine::CivilDate Today() {
    return engine::ToLocal(engine::Clock::Current().UtcSeconds()).Date();
}

// The parts are views into text, so its characters must outlive them. Empty parts are kept: "5//"
// gives "5", "" and "", and a text without a slash gives one part.
std::vector<std::string_view> SplitSlash(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t pos = text.find('/', start);
        parts.push_back(
            text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos) {
            return parts;
        }
        start = pos + 1;
    }
}

// Spaces, tabs and one plus sign are removed first because from_chars accepts none of them in
// front of a number.
std::optional<long long> ReadInt(std::string_view part) {
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) {
        part.remove_prefix(1);
    }
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) {
        part.remove_suffix(1);
    }
    if (!part.empty() && part.front() == '+') {
        part.remove_prefix(1);
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Comparing end with the end of the part rejects trailing characters such as "12a"; ec covers
    // overflow and parts with no digits.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
        return std::nullopt;
    }
    return value;
}

// A real calendar date, or nothing ("0/0/0", "2023/2/29", garbage).
std::optional<engine::CivilDate> ReadDate(std::string_view text) {
    auto parts = SplitSlash(text);
    if (parts.size() != 3) {
        return std::nullopt;
    }
    auto y = ReadInt(parts[0]);
    auto m = ReadInt(parts[1]);
    auto d = ReadInt(parts[2]);
    // The ranges are checked while the values are still long long, so the casts to int below
    // cannot cut off a huge number.
    if (!y || !m || !d || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1 || *d > 31) {
        return std::nullopt;
    }
    engine::CivilDate date{static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d)};
    // A day past the month's end would roll over into the next month.
    if (engine::CivilFromDays(engine::DaysFromCivil(date.year, date.month, date.day)) != date) {
        return std::nullopt;
    }
    return date;
}

// Pads only: 7 gives "07" and 125 stays "125". Callers clamp negatives to zero beforehand.
std::string TwoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::string Tools::TodayText() {
    // Built by hand: the stored form must not follow the device's locale.
    const engine::CivilDate today = Today();
    return std::to_string(today.year) + "/" + std::to_string(today.month) + "/" + std::to_string(today.day);
}

// True when the stored day is before today. The first differing pair decides, as numbers:
// "2023/9/30" against "2023/10/1" ties on the year, then 9 < 10 gives true, where comparing text
// would put "10" first. Pairs with an unreadable part are skipped, and equal dates give false.
bool Tools::IsLargeTime(std::string_view lastT) {
    // Kept in a local because the parts in today point into it.
    const std::string todayText = TodayText();
    const auto stored = SplitSlash(lastT);
    const auto today = SplitSlash(todayText);
    const std::size_t n = std::min(stored.size(), today.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto a = ReadInt(stored[i]);
        auto b = ReadInt(today[i]);
        if (a && b && *a != *b) {
            return *a < *b;
        }
    }
    return false;
}

int Tools::DistanceLastTime(std::string_view lastT) {
    const engine::CivilDate today = Today();
    const std::int64_t todayDays = engine::DaysFromCivil(today.year, today.month, today.day);
    std::int64_t lastDays = 0;
    if (auto date = ReadDate(lastT)) {
        lastDays = engine::DaysFromCivil(date->year, date->month, date->day);
    } else {
        // "0/0/0" (never) and unreadable texts count from 1970-01-01: a distance far beyond any cap the
        // callers apply, as a day that long ago should be.
        if (lastT != "0/0/0") {
            engine::Log::Warning("Tools.DistanceLastTime: \"" + std::string(lastT) + "\" is not a date");
        }
    }
    // A stored day later than today counts as distance 0.
    const std::int64_t distance = std::max<std::int64_t>(0, todayDays - lastDays);
    return static_cast<int>(std::min<std::int64_t>(distance, std::numeric_limits<int>::max()));
}

// Negative durations (a count-down that overshot) show as zero.
std::string Tools::GetTimeHour(int seconds) {
    seconds = std::max(0, seconds);
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

// Minutes carry the hours too, so 3725 gives "62:05".
std::string Tools::GetTimeSecond(int seconds) {
    seconds = std::max(0, seconds);
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

// Whole minutes, rounded down: 59 gives "00" and 125 gives "02".
std::string Tools::GetTimeMinute(int seconds) {
    seconds = std::max(0, seconds);
    return TwoDigits(seconds / 60);
}

}  // namespace Game
