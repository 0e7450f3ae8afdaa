/*
 * Turns clock readings into scaled time, one-second ticks and scheduled callbacks. Update measures
 * the time since the previous call, notifies the one-second listeners when the clock has passed a
 * whole second, then lets Tick count down the tasks in taskList. Tasks are looked up by comparing
 * callbacks, so the delegate given to AddTask is also the key for pausing, changing or removing. A
 * callback may dispose the timer, which is why Update and Tick check dispose again after each
 * notification.
 */
#include "core/Timer.h"

#include <algorithm>
#include <cmath>

#include "core/Tools.h"
#include "engine/log/Log.h"

namespace Game::Core {

// Starts from the present, so the first Update doesn't count the clock's whole past as elapsed
// time.
Timer::Timer() : _lastTime(GetTime()) {}

double Timer::GetTime() {
    return engine::Clock::Current().MonotonicSeconds();
}

void Timer::SetTimeScale(double scale) {
    // Negative scales become 0, which freezes _time and the task countdowns; _unscaledTime and the
    // one-second ticks go by the clock and carry on.
    _scaleTime = std::max(0.0, scale);
}

void Timer::Update() {
    if (dispose) {
        return;
    }
    const double now = GetTime();
    const double elapsed = now - _lastTime;
    _deltaTime = elapsed * _scaleTime;
    _unscaledTime += elapsed;
    _time += _deltaTime;
    // From 3.9 to 4.1 the floor rises from 3 to 4 and a tick is due. A long gap, say 3.9 to 6.2,
    // still gives a single tick.
    const bool wholeSecond = std::floor(now) > std::floor(_lastTime);
    // Advanced before anything runs, so nothing a listener does can make the next tick count twice.
    _lastTime = now;

    if (wholeSecond) {
        Tools::Notify(OneSecondTickIgnorePauseListener);
        if (dispose) {
            return;
        }
        // Read after the first group has run, so a listener there that pauses the timer already
        // silences the second group.
        if (!_pause) {
            Tools::Notify(OneSecondTickListener);
            if (dispose) {
                return;
            }
        }
    }
    Tick();
}

void Timer::Tick() {
    if (dispose) {
        return;
    }
    // Finished tasks are collected and erased after the loop, which keeps the indexes steady
    // during the pass.
    std::vector<std::shared_ptr<TimeTask>> willRemove;
    // By index, reading the length anew: tasks added by a callback run in this pass too.
    for (std::size_t i = 0; i < taskList.size(); ++i) {
        // This shared_ptr keeps the task alive if its callback removes it from the list.
        std::shared_ptr<TimeTask> task = taskList[i];
        if ((_pause && !task->_ignorePause) || task->_pause) {
            continue;
        }
        task->_timeDelay -= _deltaTime;
        // A task fires once less than one further step remains, so it can come up to a step early.
        // With delay 1.0 and steps of 0.3 the rest goes 0.7, 0.4, 0.1, and it fires at 0.9.
        if (task->_timeDelay >= _deltaTime) {
            continue;
        }
        const Delegate callback = task->_timeTaskCallBack;
        Tools::Notify(callback);
        if (dispose) {
            return;
        }
        // Each firing in this loop uses up one period: duration 1.0 with period 0.4 goes 0.6, 0.2,
        // -0.2 and ends after three. The extra call made by AddTask isn't counted.
        if (task->isDuration) {
            task->duration -= task->_timeDelayOnly;
            if (task->duration <= 0) {
                willRemove.push_back(task);
            }
        }
        if (task->_repeat) {
            // Starts again with the full period; whatever was left of the old delay isn't carried
            // over.
            task->_timeDelay = task->_timeDelayOnly;
        } else {
            willRemove.push_back(task);
        }
    }
    for (const auto& task : willRemove) {
        auto it = std::find(taskList.begin(), taskList.end(), task);
        // The callback may have removed its own task already.
        if (it != taskList.end()) {
            taskList.erase(it);
        }
    }
}

void Timer::Dispose() {
    // Nothing here clears the flag again: later updates return at once and AddTask drops its task.
    dispose = true;
    taskList.clear();
    OneSecondTickIgnorePauseListener.Clear();
    OneSecondTickListener.Clear();
}

void Timer::AddTask(double timeDelay, bool repeat, Delegate timeTaskCallback, bool excuteNow,
                    bool ignorePause) {
    AddTask(TimeTask(timeDelay, repeat, std::move(timeTaskCallback), excuteNow, ignorePause));
}

// The type of the second argument picks the overload: bool means once or repeating, double means a
// time limit. An int there is ambiguous and won't compile.
void Timer::AddTask(double duration, double repeatInterval, Delegate timeTaskCallback, bool excuteNow,
                    bool ignorePause) {
    AddTask(TimeTask::Limited(duration, repeatInterval, std::move(timeTaskCallback), excuteNow, ignorePause));
}

void Timer::AddTask(TimeTask taskToAdd) {
    if (dispose) {
        engine::Log::Warning("Timer.AddTask: the timer is disposed; the task is dropped");
        return;
    }
    auto task = std::make_shared<TimeTask>(std::move(taskToAdd));
    // Listed before the immediate call, so the callback can already find or remove its own task.
    taskList.push_back(task);
    // On a paused timer the immediate call is skipped, not postponed, whatever _ignorePause says.
    if (!_pause && task->_executeNow) {
        const Delegate callback = task->_timeTaskCallBack;
        Tools::Notify(callback);
    }
}

std::shared_ptr<TimeTask> Timer::FindTask(const Delegate& action) const {
    if (action.Empty()) {
        return nullptr;
    }
    // With the same callback added twice, the earlier task is found, so the later one can't be
    // reached until the first is gone.
    for (const auto& task : taskList) {
        if (task->_timeTaskCallBack == action) {
            return task;
        }
    }
    return nullptr;
}

Timer::TimeTask* Timer::GetTask(const Delegate& action) {
    // Borrowed from taskList: the pointer dangles once the task is removed, so it shouldn't be
    // kept.
    return FindTask(action).get();
}

bool Timer::ContainsTask(const Delegate& action) {
    return FindTask(action) != nullptr;
}

bool Timer::RemoveTask(const Delegate& taskToRemove) {
    auto task = FindTask(taskToRemove);
    if (!task) {
        return false;
    }
    taskList.erase(std::find(taskList.begin(), taskList.end(), task));
    return true;
}

bool Timer::PauseTask(const Delegate& action) {
    // An empty delegate or an empty list fails silently; the error is logged only when there are
    // tasks and none matches.
    if (action.Empty() || taskList.empty()) {
        return false;
    }
    auto task = FindTask(action);
    if (!task) {
        engine::Log::Error("没有找到该任务，暂停失败");
        return false;
    }
    task->_pause = true;
    return true;
}

bool Timer::ResumeTask(const Delegate& action) {
    if (action.Empty() || taskList.empty()) {
        return false;
    }
    auto task = FindTask(action);
    if (!task) {
        engine::Log::Error("没有找到该任务，继续失败");
        return false;
    }
    // Tick skips a paused task before subtracting, so the countdown goes on from where it stopped.
    task->_pause = false;
    return true;
}

double Timer::ChangeTaskTime(double changeTime, const Delegate& action) {
    auto task = FindTask(action);
    if (!task) {
        return 0.0;
    }
    // Shifts both the running delay and the period: with 2 s left of a 5 s period, +3 gives 5 s
    // left and a period of 8 s. A negative value shortens both.
    task->_timeDelay += changeTime;
    task->_timeDelayOnly += changeTime;
    return task->_timeDelay;
}

double Timer::ResetTaskTime(double changeTime, const Delegate& action) {
    auto task = FindTask(action);
    if (!task) {
        return 0.0;
    }
    const Delegate callback = task->_timeTaskCallBack;
    Tools::Notify(callback);
    // The callback may have disposed the timer or removed the task; task itself remains valid
    // through this function's shared_ptr.
    if (dispose) {
        return 0.0;
    }
    task->_timeDelay = changeTime;
    task->_timeDelayOnly = changeTime;
    Tools::Notify(callback);
    return task->_timeDelay;
}

void Timer::ClearAllTask() {
    // Leaves the one-second listeners subscribed. Called from a task's callback, it also ends the
    // running Tick loop, whose bound is read anew each time.
    taskList.clear();
}

}  // namespace Game::Core
