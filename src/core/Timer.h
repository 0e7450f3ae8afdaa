#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Delegate.h"
#include "core/Lifecycle.h"
#include "core/Multicast.h"
#include "core/TimeTask.h"
#include "engine/time/Clock.h"
#include "world/injection/WorldFlags.h"

namespace Game::Core {

// The game's clock and scheduler: scaled and unscaled time read from the engine clock, two
// once-per-second notices, and delayed, repeating and time-limited tasks.
//
// Callbacks may add, remove or change tasks and may dispose the timer; a pass re-reads the task list
// on every step and stops as soon as the timer is disposed. A throwing callback or listener is logged
// and the others still run.
class Timer : public Disposable, public IUpdate {
  public:
    using TimeTask = Core::TimeTask;
    static constexpr std::int64_t Day2Seconds = 86400;
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Update | Injection::WorldFlags::Single;

    Timer();
    ~Timer() override = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // The frame tick: advance the clocks, send the one-second notices, run the due tasks.
    void Update() override;
    void Dispose() override;
    bool Disposed() const { return dispose; }

    double Time() const { return _time; }
    double DeltaTime() const { return _deltaTime; }
    double UnscaladeTime() const { return _unscaledTime; }
    double TimeScale() const { return _scaleTime; }
    // Negative scales are stored as 0.
    void SetTimeScale(double scale);
    // The clock reading the timer follows, in seconds.
    static double GetTime();

    void Pause(bool pause) { _pause = pause; }
    bool Paused() const { return _pause; }

    // Once per whole second of the clock, paused or not.
    MulticastDelegate OneSecondTickIgnorePauseListener;
    // Once per whole second while the timer is not paused.
    MulticastDelegate OneSecondTickListener;

    // ---- tasks ----
    void AddTask(double timeDelay, bool repeat, Delegate timeTaskCallback, bool excuteNow = false,
                 bool ignorePause = false);
    // Time-limited: fires every repeatInterval until duration is used up.
    void AddTask(double duration, double repeatInterval, Delegate timeTaskCallback, bool excuteNow = false,
                 bool ignorePause = false);
    // Appends; with _executeNow the callback also runs at once unless the timer is paused.
    void AddTask(TimeTask taskToAdd);

    // The first task with this callback, or null.
    TimeTask* GetTask(const Delegate& action);
    bool ContainsTask(const Delegate& action);
    bool RemoveTask(const Delegate& taskToRemove);
    bool PauseTask(const Delegate& action);
    bool ResumeTask(const Delegate& action);
    // Adds changeTime to the time left and to the period; returns the new time left (0 if no task).
    double ChangeTaskTime(double changeTime, const Delegate& action);
    // Calls the callback, sets time left and period to changeTime, calls it again; returns the new time
    // left (0 if no task).
    double ResetTaskTime(double changeTime, const Delegate& action);
    void ClearAllTask();
    std::size_t TaskCount() const { return taskList.size(); }

    // ---- calendar (local time zone of the process) ----

    // Whole seconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t GetNowUnix();
    // The local date-time of a unix time written in decimal; unreadable text gives the epoch (logged).
    static engine::CivilDateTime GetDateTime(std::string_view timeStamp);
    // The unix time of a local date-time; the inverse of GetDateTime.
    static std::int64_t ConvertDateTimeInt(const engine::CivilDateTime& time);
    // Seconds from now to the next local midnight (a day with a clock change is 23 or 25 hours long).
    static std::int64_t GetMorrrowLerpTimes();

  private:
    void Tick();
    std::shared_ptr<TimeTask> FindTask(const Delegate& action) const;

    bool dispose = false;
    double _unscaledTime = 0.0;
    double _lastTime = 0.0;
    double _deltaTime = 0.0;
    double _scaleTime = 1.0;
    double _time = 0.0;
    bool _pause = false;
    // Shared so that a task stays alive while its own callback removes it.
    std::vector<std::shared_ptr<TimeTask>> taskList;
};

}  // namespace Game::Core
