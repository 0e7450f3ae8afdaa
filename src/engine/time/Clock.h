#pragma once

#include <cstdint>

namespace engine {

struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const CivilDate&) const = default;
};

struct CivilDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    CivilDate Date() const { return {year, month, day}; }
    bool operator==(const CivilDateTime&) const = default;
};

// The source of time for everything in the game. Tests and headless runs install a ManualClock.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double MonotonicSeconds() const = 0;
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t UtcSeconds() const = 0;

    // The installed clock (the system clock unless one was installed).
    static Clock& Current();
    // Installs a clock the caller keeps alive; nullptr goes back to the system clock.
    static void Install(Clock* clock);
};

class SystemClock final : public Clock {
  public:
    double MonotonicSeconds() const override;
    int64_t UtcSeconds() const override;
};

// Moves only when told. UTC follows the same advances (fractions carried), so a headless run keeps
// calendar and monotonic time in step.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(int64_t utcStart = 1767225600, double monotonicStart = 0.0)
        : utcBase_(utcStart), monotonic_(monotonicStart) {}
    double MonotonicSeconds() const override { return monotonic_; }
    int64_t UtcSeconds() const override;
    void Advance(double seconds);
    void SetUtc(int64_t utc);

  private:
    int64_t utcBase_;
    double utcFraction_ = 0.0;
    double monotonic_;
};

// Calendar conversions in the process's local time zone (TZ), daylight saving included.
CivilDateTime ToLocal(int64_t utcSeconds);
// The UTC instant of a local wall-clock time; for a time skipped by a DST change, the instant after it.
int64_t FromLocal(const CivilDateTime& local);
// Days since 1970-01-01 of a proleptic Gregorian date (any range, no time zone).
int64_t DaysFromCivil(int year, int month, int day);
CivilDate CivilFromDays(int64_t days);

}  // namespace engine
