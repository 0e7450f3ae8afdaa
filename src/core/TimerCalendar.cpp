/*
 * Converts between unix seconds and local calendar time through the engine's functions, and works
 * out from both how long it is until the next local midnight. The functions are static and touch
 * none of the timer's own state.
 */
#include <charconv>
#include <string>

#include "core/Timer.h"
#include "engine/log/Log.h"

namespace Game::Core {

std::int64_t Timer::GetNowUnix() {
    return engine::Clock::Current().UtcSeconds();
}

engine::CivilDateTime Timer::GetDateTime(std::string_view timeStamp) {
    std::string_view text = timeStamp;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    std::int64_t seconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("Timer.GetDateTime: \"" + std::string(timeStamp) + "\" is not a unix time");
        // from_chars has already stored 12 for "12abc", so this reset makes partly readable text
        // give the epoch too.
        seconds = 0;
    }
    return engine::ToLocal(seconds);
}

std::int64_t Timer::ConvertDateTimeInt(const engine::CivilDateTime& time) {
    return engine::FromLocal(time);
}

std::int64_t Timer::GetMorrrowLerpTimes() {
    const std::int64_t now = GetNowUnix();
    const engine::CivilDate today = engine::ToLocal(now).Date();
    // Stepping the day number instead of the day field carries over month and year ends: 31
    // January becomes 1 February.
    const engine::CivilDate tomorrow =
        engine::CivilFromDays(engine::DaysFromCivil(today.year, today.month, today.day) + 1);
    // Tomorrow's midnight itself rather than today's plus 86400: days with a clock change differ.
    const std::int64_t midnight = engine::FromLocal({tomorrow.year, tomorrow.month, tomorrow.day, 0, 0, 0});
    return midnight - now;
}

}  // namespace Game::Core
