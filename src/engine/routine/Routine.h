#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

// What a routine may wait for: co_await WaitSeconds{0.5}; co_await WaitFrame{}; ...
struct WaitSeconds {
    double seconds = 0.0;  // scaled engine time
};
struct WaitSecondsRealtime {
    double seconds = 0.0;  // unscaled engine time
};
struct WaitFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A per-object routine written as a C++20 coroutine returning Routine. Waiting always yields at least
// one frame, so a routine never spins within a frame.
class Routine {
  public:
    enum class WaitKind { None, Frame, Seconds, Realtime, Until };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        int64_t frame = 0;  // the frame in which the wait began
        std::function<bool()> condition;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(WaitFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

  private:
    void Destroy() {
        if (handle_)
            handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_ = nullptr;
};

// Identifies a started routine for StopRoutine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
