#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// A handle to a tween: a small value (its id) that is cheap to copy and keep. Every call on a handle
// whose tween has finished or was killed does nothing, so holders never have to track lifetimes; the
// setters return the handle for chaining:
//
//     tween::Scale(panel, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Opened(); });
//
// A tween inside a sequence is driven by the sequence: Pause, Play, Kill and Complete on it are
// refused (logged); control the sequence instead.
class Tween {
  public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    uint64_t Id() const { return id_; }
    // Alive: not finished and not killed.
    bool IsActive() const { return Core() != nullptr; }
    // Alive and not paused (a tween waiting out its delay counts as playing).
    bool IsPlaying() const;
    // Whether it has started playing (its delay is over and its from-values are read).
    bool IsStarted() const;
    float Duration() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` runs in all; -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Follow the engine's scaled time (battle time) instead of unscaled time.
    Tween& SetUseScaledTime(bool scaled = true);
    // What KillTweens(target) finds; the tween also stops, silently, once `target` is destroyed.
    Tween& SetTarget(Object& target);
    // A key for KillTweens only (no lifetime is watched).
    Tween& SetTargetKey(const void* key);
    // Fixes the start value of a value tween instead of reading it at start; the type must match.
    template <class T>
    Tween& SetFrom(const T& from) {
        if (auto* v = dynamic_cast<ValueCore<T>*>(Core()))
            v->fixedFrom = from;
        else if (Core())
            Log::Warning("tween: SetFrom with a value of another type");
        return *this;
    }

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // At the natural end, or Complete(); not on a plain kill.
    Tween& OnComplete(std::function<void()> fn);
    // Whenever the tween dies: after OnComplete at its end, or by Kill.
    Tween& OnKill(std::function<void()> fn);

    Tween& Pause();
    Tween& Play();
    // Stops it; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to its end, runs OnComplete and dies.
    void Complete();

    bool operator==(const Tween&) const = default;

  protected:
    TweenCore* Core() const;
    // The core when it may be controlled directly (not inside a sequence), else null (logged).
    TweenCore* TopCore(const char* what) const;

    uint64_t id_ = 0;
};

// A timeline of tweens and callbacks. Steps are added before it starts (it starts on the next frame
// unless paused); a tween added here leaves the frame and is played by the sequence. Its own ease
// (Linear by default) bends the whole timeline.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(uint64_t id) : Tween(id) {}

    // After everything added so far.
    Sequence& Append(Tween t);
    // Together with the step added last.
    Sequence& Join(Tween t);
    // At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, Tween t);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);
    Sequence& AppendInterval(float seconds);

  private:
    SequenceCore* Seq() const;
    template <class Add>
    Sequence& Adopt(Tween t, Add add);
};

}  // namespace engine
