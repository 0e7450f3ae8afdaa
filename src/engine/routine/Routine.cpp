/*
 * Records on the promise what a routine waits for and in which frame the wait began, then suspends
 * it; the runner reads these fields to decide when to resume.
 */
#include "engine/routine/Routine.h"

#include "engine/Engine.h"

namespace engine {
namespace {

int64_t Frame() {
    Engine* e = Engine::TryGet();
    return e ? e->FrameCount() : 0;
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
    kind = WaitKind::Frame;
    frame = Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    Engine* e = Engine::TryGet();
    kind = WaitKind::Seconds;
    frame = Frame();
    // The wait is kept as an absolute deadline: 0.5 seconds begun at time 2.0 gives 2.5.
    until = (e ? e->Time() : 0.0) + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    Engine* e = Engine::TryGet();
    kind = WaitKind::Realtime;
    frame = Frame();
    until = (e ? e->UnscaledTime() : 0.0) + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    kind = WaitKind::Until;
    frame = Frame();
    condition = std::move(w.condition);
    return {};
}

}  // namespace engine
