#pragma once

#include "core/Delegate.h"

namespace Game::Core {

// One scheduled callback of the Timer. The callback is also the task's identity: remove, pause and
// change find the task by building the same delegate again.
struct TimeTask {
    double _timeDelay = 0.0;      // seconds until the next firing
    double _timeDelayOnly = 0.0;  // the period a repeating task starts again with
    bool _repeat = false;
    Delegate _timeTaskCallBack;
    bool _pause = false;
    bool _executeNow = false;  // also fire once when added
    bool _ignorePause = false;
    double duration = 0.0;  // time still to live, for a time-limited task
    bool isDuration = false;

    TimeTask() = default;
    TimeTask(double timeDelay, bool repeat, Delegate callback, bool executeNow = false,
             bool ignorePause = false)
        : _timeDelay(timeDelay),
          _timeDelayOnly(timeDelay),
          _repeat(repeat),
          _timeTaskCallBack(std::move(callback)),
          _executeNow(executeNow),
          _ignorePause(ignorePause) {}

    // Fires every repeatInterval and is dropped after the firing that uses up duration.
    static TimeTask Limited(double duration, double repeatInterval, Delegate callback,
                            bool executeNow = false, bool ignorePause = false) {
        TimeTask task(repeatInterval, true, std::move(callback), executeNow, ignorePause);
        task.duration = duration;
        task.isDuration = true;
        return task;
    }
};

}  // namespace Game::Core
