/*
 * Scoped replacements for two process-wide settings, the engine clock and the TZ variable, which
 * tests set on construction and which are undone on destruction. Since both are global, tests
 * using them must not run in parallel threads.
 */
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/time/Clock.h"

namespace coretest {

// Installs a manual clock for the life of the object.
class ScopedManualClock {
  public:
    explicit ScopedManualClock(std::int64_t utc = 1767225600, double monotonic = 0.0)
        : clock_(utc, monotonic) {
        engine::Clock::Install(&clock_);
    }
    // Installs null, not an earlier clock, so an inner instance does not bring an outer one back.
    ~ScopedManualClock() { engine::Clock::Install(nullptr); }
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;

    engine::ManualClock& operator*() { return clock_; }
    engine::ManualClock* operator->() { return &clock_; }

  private:
    engine::ManualClock clock_;
};

// Switches the process's time zone and puts the previous one back.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz) {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) {
            previous_ = old;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace coretest
