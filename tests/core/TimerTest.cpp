/*
 * Checks the game timer against a manually advanced clock, so the timing is exact and nothing
 * waits. A test adds tasks whose callbacks write names to a log, advances the clock and updates
 * the timer in one step, then compares the log. Besides plain delays it covers the hard cases:
 * callbacks that add or remove tasks, dispose the timer or throw in the middle of a pass. Other
 * tests cover pausing, time scale and the once-a-second listeners, which run on unscaled time.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/log/Log.h"

using Game::Core::Delegate;
using Game::Core::Timer;

namespace {

// Task owners whose callbacks write their names; the tests rebuild the delegates to find tasks again.
struct Probe {
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> extra;
    void Fire() {
        log->push_back(name);
        // The name is logged before extra runs, so a callback that throws or removes itself still
        // shows up in the log.
        if (extra) {
            extra();
        }
    }
    // Binds this object's address, so two calls on one probe give equal delegates, which is how
    // tasks are looked up. The probe must not move while a task refers to it.
    Delegate Cb() { return Delegate::From<&Probe::Fire>(this); }
};

class TimerTest : public ::testing::Test {
  protected:
    TimerTest() : timer(std::make_unique<Timer>()) {}

    // Quarter seconds are exact in binary, so countdowns land where the test says.
    void Step(double seconds = 0.25) {
        // The clock has to move first: Update works from the time passed since the last one, and
        // without an advance that is zero.
        clock->Advance(seconds);
        timer->Update();
    }
    Probe& MakeProbe(std::string name) {
        // Held by pointer so that growing the vector moves the pointers and not the probes;
        // references and bound callbacks stay valid.
        probes.push_back(std::make_unique<Probe>(Probe{&log, std::move(name), {}}));
        return *probes.back();
    }

    // Declared before timer so that the manual clock is in place when the Timer is constructed,
    // and still there when it is destroyed.
    coretest::ScopedManualClock clock;
    std::unique_ptr<Timer> timer;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Probe>> probes;
};

using Log = std::vector<std::string>;

TEST_F(TimerTest, DueTasksFireInListOrderAndOneShotsGo) {
    auto& a = MakeProbe("a");
    auto& b = MakeProbe("b");
    auto& c = MakeProbe("c");
    // Added as c, a, b so that insertion order differs from name order; the three fall due
    // together and fire as added.
    timer->AddTask(0.5, false, c.Cb());
    timer->AddTask(0.5, false, a.Cb());
    timer->AddTask(0.5, true, b.Cb());
    Step(0.5);
    EXPECT_EQ(log, (Log{"c", "a", "b"}));
    // The repeating b is what remains; the one-shots leave the list after firing.
    EXPECT_EQ(timer->TaskCount(), 1u);
    EXPECT_TRUE(timer->ContainsTask(b.Cb()));
}

struct FireCase {
    double delay;
    double step;
    int firstTick;  // 1-based tick on which the task fires
};

class TimerFireTickTest : public TimerTest, public ::testing::WithParamInterface<FireCase> {};

// A task fires once less than one tick's delta is left, so up to one tick early.
TEST_P(TimerFireTickTest, FiresOnTheTickThatWouldOvershoot) {
    auto& p = MakeProbe("p");
    timer->AddTask(GetParam().delay, false, p.Cb());
    int tick = 0;
    // The limit of 20 ends the loop if the task never fires, making it a failed check and not a
    // hang.
    while (log.empty() && tick < 20) {
        Step(GetParam().step);
        ++tick;
    }
    EXPECT_EQ(tick, GetParam().firstTick);
}

// With a delay of 0.75 and steps of 0.5, 0.25 is left after the first tick, less than a step, so
// it fires there. With 1.0 and 0.25, tick 3 leaves exactly 0.25, which is not less, so it waits
// for tick 4.
INSTANTIATE_TEST_SUITE_P(Delays, TimerFireTickTest,
                         ::testing::Values(FireCase{1.0, 0.25, 4}, FireCase{0.75, 0.5, 1},
                                           FireCase{0.0, 0.25, 1}, FireCase{2.0, 0.5, 4}));

TEST_F(TimerTest, ZeroDelayWaitsForATickWithPositiveDelta) {
    auto& p = MakeProbe("p");
    timer->AddTask(0.0, false, p.Cb());
    // With a delta of 0, the 0 left is not less than the delta, so even a zero delay does not
    // fire.
    timer->Update();  // no time has passed
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (Log{"p"}));
}

TEST_F(TimerTest, RepeatingTaskFiresOncePerPeriod) {
    auto& p = MakeProbe("p");
    timer->AddTask(0.5, true, p.Cb());
    for (int i = 0; i < 8; ++i) {
        Step(0.25);
    }
    // Eight quarter-second ticks make 2 seconds, and 2 / 0.5 gives four firings.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TimerTest, TaskRemovingItselfGoesOnceAndTheNextWaitsAPass) {
    auto& a = MakeProbe("a");
    auto& b = MakeProbe("b");
    auto& c = MakeProbe("c");
    // Removes the task while the timer is walking its list, at the moment index 0 is being
    // visited.
    a.extra = [&] { EXPECT_TRUE(timer->RemoveTask(a.Cb())); };
    timer->AddTask(0.25, true, a.Cb());
    timer->AddTask(0.25, true, b.Cb());
    timer->AddTask(0.25, true, c.Cb());
    Step();
    EXPECT_EQ(log, (Log{"a", "c"}));  // b slid into a's index, which the pass had already visited
    // Just a is gone. The timer must not remove a task again that its own callback has already
    // taken out, or a neighbour would be lost.
    EXPECT_EQ(timer->TaskCount(), 2u);
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"b", "c"}));
}

TEST_F(TimerTest, TaskAddedByACallbackRunsInTheSamePass) {
    auto& a = MakeProbe("a");
    auto& b = MakeProbe("b");
    auto& late = MakeProbe("late");
    // The new task lands at the end of the list the pass is still walking, and with zero delay it
    // is due as soon as it is reached. A callback that kept adding such tasks would keep the pass
    // going.
    a.extra = [&] { timer->AddTask(0.0, false, late.Cb()); };
    timer->AddTask(0.25, false, a.Cb());
    timer->AddTask(0.25, false, b.Cb());
    Step();
    EXPECT_EQ(log, (Log{"a", "b", "late"}));
    EXPECT_EQ(timer->TaskCount(), 0u);
}

TEST_F(TimerTest, ExecuteNowFiresAtOnceUnlessPaused) {
    auto& now = MakeProbe("now");
    auto& paused = MakeProbe("paused");
    // The fourth argument fires the callback inside AddTask. That is an extra call: the normal
    // countdown still starts from the full delay.
    timer->AddTask(0.5, false, now.Cb(), true);
    EXPECT_EQ(log, (Log{"now"}));
    timer->Pause(true);
    // The immediate call is dropped while paused, not postponed, so "paused" appears once below
    // and "now" twice.
    timer->AddTask(0.5, false, paused.Cb(), true);
    EXPECT_EQ(log, (Log{"now"}));
    timer->Pause(false);
    Step(0.5);
    EXPECT_EQ(log, (Log{"now", "now", "paused"}));  // and then on the normal schedule
}

TEST_F(TimerTest, GlobalPauseHoldsTasksExceptIgnorePauseOnes) {
    auto& held = MakeProbe("held");
    auto& free = MakeProbe("free");
    timer->AddTask(0.5, false, held.Cb());
    // The last argument exempts the task from the global pause.
    timer->AddTask(0.5, false, free.Cb(), false, true);
    timer->Pause(true);
    Step(0.5);
    Step(0.5);
    EXPECT_EQ(log, (Log{"free"}));
    // _timeDelay is the countdown that ticks reduce; a pause leaves it alone, so a held task
    // resumes where it stopped.
    EXPECT_DOUBLE_EQ(timer->GetTask(held.Cb())->_timeDelay, 0.5);  // kept its remaining time
    timer->Pause(false);
    Step(0.5);
    EXPECT_EQ(log, (Log{"free", "held"}));
}

TEST_F(TimerTest, PausedTaskKeepsItsTimeAndResumes) {
    auto& p = MakeProbe("p");
    timer->AddTask(0.5, false, p.Cb());
    EXPECT_TRUE(timer->PauseTask(p.Cb()));
    // Twice the delay goes by while the task is paused and none of it is counted.
    Step(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(timer->ResumeTask(p.Cb()));
    Step(0.5);
    EXPECT_EQ(log, (Log{"p"}));
}

TEST_F(TimerTest, PauseOrResumeOfAMissingTask) {
    auto& p = MakeProbe("p");
    auto& other = MakeProbe("other");
    engine::LogCapture capture;
    // No action or no tasks: false without a word.
    EXPECT_FALSE(timer->PauseTask(p.Cb()));
    EXPECT_FALSE(timer->ResumeTask(Delegate{}));
    EXPECT_TRUE(capture.Lines().empty());

    // An unrelated task makes the list non-empty, which is what turns the silent false into a
    // logged error.
    timer->AddTask(1.0, false, other.Cb());
    EXPECT_FALSE(timer->PauseTask(p.Cb()));
    EXPECT_FALSE(timer->ResumeTask(p.Cb()));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "没有找到该任务，暂停失败"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "没有找到该任务，继续失败"));
}

TEST_F(TimerTest, TasksAreFoundByARebuiltCallbackNotByALambdaCopy) {
    auto& p = MakeProbe("p");
    timer->AddTask(1.0, true, p.Cb());
    timer->AddTask(1.0, true, p.Cb());  // the same callback twice is allowed
    EXPECT_EQ(timer->GetTask(p.Cb()), timer->GetTask(Delegate::From<&Probe::Fire>(&p)));
    // Takes out one entry per call, so a callback added twice needs two removals and the third
    // finds nothing.
    EXPECT_TRUE(timer->RemoveTask(p.Cb()));
    EXPECT_TRUE(timer->ContainsTask(p.Cb()));
    EXPECT_TRUE(timer->RemoveTask(p.Cb()));
    EXPECT_FALSE(timer->RemoveTask(p.Cb()));

    int calls = 0;
    auto body = [&calls] { ++calls; };
    Delegate kept(body);
    timer->AddTask(1.0, true, kept);
    // Two delegates built from the same lambda are not equal. To remove a lambda task later, keep
    // the Delegate that was passed to AddTask.
    EXPECT_FALSE(timer->ContainsTask(Delegate(body)));
    EXPECT_TRUE(timer->RemoveTask(kept));
    EXPECT_FALSE(timer->RemoveTask(Delegate{}));
}

TEST_F(TimerTest, ChangeTaskTimeShiftsRemainingTimeAndPeriod) {
    auto& p = MakeProbe("p");
    auto& missing = MakeProbe("missing");
    timer->AddTask(1.0, true, p.Cb());
    // The first argument is a shift, not a new time: 1.0 - 0.5 leaves 0.5, which is returned.
    // _timeDelayOnly, the period used for later rounds, moves by the same amount.
    EXPECT_DOUBLE_EQ(timer->ChangeTaskTime(-0.5, p.Cb()), 0.5);
    EXPECT_DOUBLE_EQ(timer->GetTask(p.Cb())->_timeDelayOnly, 0.5);
    // A missing task is answered with 0.0 and nothing else.
    EXPECT_DOUBLE_EQ(timer->ChangeTaskTime(1.0, missing.Cb()), 0.0);
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    EXPECT_EQ(log.size(), 2u);  // every half second now
}

TEST_F(TimerTest, ResetTaskTimeCallsTheCallbackTwice) {
    auto& p = MakeProbe("p");
    auto& missing = MakeProbe("missing");
    timer->AddTask(1.0, true, p.Cb());
    // Unlike ChangeTaskTime this replaces the time and period outright. Both calls of the callback
    // happen inside it, without a tick, so callers must expect the side effects twice.
    EXPECT_DOUBLE_EQ(timer->ResetTaskTime(0.25, p.Cb()), 0.25);
    EXPECT_EQ(log, (Log{"p", "p"}));
    EXPECT_DOUBLE_EQ(timer->GetTask(p.Cb())->_timeDelayOnly, 0.25);
    EXPECT_DOUBLE_EQ(timer->ResetTaskTime(0.25, missing.Cb()), 0.0);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimerTest, NegativeTimeScaleStopsScaledTimeOnly) {
    auto& p = MakeProbe("p");
    int seconds = 0;
    timer->OneSecondTickListener.Add([&seconds] { ++seconds; });
    timer->AddTask(0.5, false, p.Cb());
    // Negative scales are clamped to 0, which freezes scaled time and never runs it backwards.
    timer->SetTimeScale(-3.0);
    EXPECT_DOUBLE_EQ(timer->TimeScale(), 0.0);
    for (int i = 0; i < 8; ++i) {
        Step();
    }
    EXPECT_DOUBLE_EQ(timer->Time(), 0.0);
    EXPECT_DOUBLE_EQ(timer->DeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(timer->UnscaladeTime(), 2.0);
    // Eight steps of 0.25 are 2 unscaled seconds, and the one-second notices follow those even
    // though scaled time stands still.
    EXPECT_EQ(seconds, 2);
    EXPECT_TRUE(log.empty());
    // Tasks count down in scaled time, so at scale 0 the full delay is left.
    EXPECT_DOUBLE_EQ(timer->GetTask(p.Cb())->_timeDelay, 0.5);
}

TEST_F(TimerTest, ScaledTimeFollowsTheScale) {
    timer->SetTimeScale(2.0);
    Step(0.5);
    EXPECT_DOUBLE_EQ(timer->DeltaTime(), 1.0);
    EXPECT_DOUBLE_EQ(timer->Time(), 1.0);
    EXPECT_DOUBLE_EQ(timer->UnscaladeTime(), 0.5);
}

TEST_F(TimerTest, TimeLimitedTaskIsDroppedAfterItsDuration) {
    auto& p = MakeProbe("p");
    // With a number as second argument this is duration and period, not delay and repeat flag: 1.5
    // / 0.5 allows three firings, although the loop runs for 3 seconds.
    timer->AddTask(1.5, 0.5, p.Cb());
    for (int i = 0; i < 6; ++i) {
        Step(0.5);
    }
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(timer->ContainsTask(p.Cb()));
}

TEST_F(TimerTest, DisposeFromACallbackEndsThePass) {
    auto& a = MakeProbe("a");
    auto& b = MakeProbe("b");
    int seconds = 0;
    timer->OneSecondTickIgnorePauseListener.Add([&seconds] { ++seconds; });
    a.extra = [&] { timer->Dispose(); };
    timer->AddTask(0.25, true, a.Cb());
    timer->AddTask(0.25, true, b.Cb());
    Step();
    // b was due in the same pass but must not run once the timer is disposed.
    EXPECT_EQ(log, (Log{"a"}));
    EXPECT_TRUE(timer->Disposed());
    EXPECT_EQ(timer->TaskCount(), 0u);
    // Two more seconds of updates show that a disposed timer can still be updated and stays
    // silent.
    for (int i = 0; i < 8; ++i) {
        Step();
    }
    EXPECT_EQ(log, (Log{"a"}));
    EXPECT_EQ(seconds, 0);
    EXPECT_TRUE(timer->OneSecondTickIgnorePauseListener.Empty());
}

TEST_F(TimerTest, DisposeFromAOneSecondListenerSkipsTheRest) {
    auto& p = MakeProbe("p");
    int paused = 0;
    // The listeners that ignore pause are notified first, then the others, then the tasks;
    // disposing here therefore cuts off the other two.
    timer->OneSecondTickIgnorePauseListener.Add([&] { timer->Dispose(); });
    timer->OneSecondTickListener.Add([&paused] { ++paused; });
    timer->AddTask(0.0, false, p.Cb());
    Step(1.0);
    EXPECT_EQ(paused, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(TimerTest, OneSecondNoticesFollowWholeSecondsOfTheClock) {
    int always = 0;
    int unpaused = 0;
    timer->OneSecondTickIgnorePauseListener.Add([&always] { ++always; });
    timer->OneSecondTickListener.Add([&unpaused] { ++unpaused; });
    for (int i = 0; i < 8; ++i) {
        Step();
    }
    EXPECT_EQ(always, 2);
    EXPECT_EQ(unpaused, 2);
    timer->Pause(true);
    for (int i = 0; i < 8; ++i) {
        Step();
    }
    EXPECT_EQ(always, 4);
    EXPECT_EQ(unpaused, 2);
    // The clock jumps from 4 to 7 seconds. Notices for skipped seconds are not made up, so
    // listeners must not count calls to measure time.
    Step(3.0);  // a long frame still sends one notice
    EXPECT_EQ(always, 5);
}

// A throwing one-second listener used to stop the tick: the other listeners, the tasks and the next
// tick's bookkeeping all went missing.
TEST_F(TimerTest, ThrowingOneSecondListenerStopsNothing) {
    engine::LogCapture capture;
    auto& task = MakeProbe("task");
    int always = 0;
    int unpaused = 0;
    // The throwing listener is added ahead of the counting one in both lists, so the counts prove
    // that the rest of a list is still called.
    timer->OneSecondTickIgnorePauseListener.Add([] { throw std::runtime_error("power"); });
    timer->OneSecondTickIgnorePauseListener.Add([&always] { ++always; });
    timer->OneSecondTickListener.Add([] { throw std::runtime_error("stage"); });
    timer->OneSecondTickListener.Add([&unpaused] { ++unpaused; });
    timer->AddTask(1.0, true, task.Cb());
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    EXPECT_EQ(always, 1);
    EXPECT_EQ(unpaused, 1);
    EXPECT_EQ(log, (Log{"task"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "action通知异常-->power"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "action通知异常-->stage"));
    // The clock reads 1.25, still within second 1. The second must have been marked as announced
    // despite the exceptions, or the notice would repeat.
    Step();  // same second: no second notice
    EXPECT_EQ(always, 1);
}

TEST_F(TimerTest, ThrowingTaskIsLoggedAndLaterTasksRun) {
    engine::LogCapture capture;
    auto& bad = MakeProbe("bad");
    auto& good = MakeProbe("good");
    bad.extra = [] { throw std::runtime_error("task failed"); };
    timer->AddTask(0.25, false, bad.Cb());
    timer->AddTask(0.25, false, good.Cb());
    Step();
    EXPECT_EQ(log, (Log{"bad", "good"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "action通知异常-->task failed"));
    // The one-shot that threw is removed like any other, so it does not throw again on the next
    // tick.
    EXPECT_EQ(timer->TaskCount(), 0u);
}

TEST_F(TimerTest, ClearAllTaskAndAddAfterDispose) {
    auto& p = MakeProbe("p");
    timer->AddTask(0.25, true, p.Cb());
    timer->ClearAllTask();
    Step();
    EXPECT_TRUE(log.empty());

    engine::LogCapture capture;
    timer->Dispose();
    // Asks for immediate execution as well, to show that after Dispose the callback is neither
    // fired nor stored; a warning is the sole effect.
    timer->AddTask(0.25, true, p.Cb(), true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(timer->TaskCount(), 0u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Timer.AddTask"));
}

}  // namespace
