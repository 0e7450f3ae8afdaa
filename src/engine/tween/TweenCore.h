#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop runs from the start again
    Yoyo,     // every other loop runs backwards
};

class TweenSystem;

// A tween as the system keeps it. Game code holds `Tween` handles (ids), never one of these: the system
// frees killed tweens at the end of the frame, so a handle to a finished tween simply finds nothing.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    uint64_t id = 0;
    TweenSystem* system = nullptr;
    TweenCore* parent = nullptr;  // the sequence that owns and drives this tween

    float duration = 0.f;  // one loop, without the delay
    float delay = 0.f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool scaledTime = false;  // unscaled by default: menus keep moving while the battle is paused
    bool paused = false;

    // What the tween animates: `key` is what KillTweens matches, `life` tells when it is destroyed.
    const void* key = nullptr;
    Ref<Object> life;
    bool hasLife = false;

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    bool started = false;
    bool finished = false;
    bool killed = false;

    bool TargetGone() const { return hasLife && !life.GetLive(); }
    // Delay plus every loop; a very large number for endless loops.
    double Span() const;
    double PlaySpan() const { return Span() - delay; }
    double Elapsed() const { return elapsed_; }
    void SetTarget(const void* k, Object* lifeOwner);

    // One frame of a top-level tween.
    void Update(float dt);
    // To the end of the last loop (of the current one when endless), then OnComplete and kill.
    void Complete();
    // From-values and OnStart, once.
    void Start();
    // Shows the tween `elapsed` seconds into its play (after the delay); `finishAtEnd` completes it there.
    void Seek(double elapsed, bool finishAtEnd);
    // Shows loop 0 at progress `t` (a sequence rewinding a tween to its start).
    void ShowAt(float t) { RenderCycle(0, t); }
    void ResetCycles() { lastCycle_ = -1; }

    virtual void ForEachChild(const std::function<void(TweenCore&)>& /*fn*/) {}

    // Runs a callback of this tween, isolated: an exception is logged, a callback that replaces itself
    // is safe.
    void Fire(const std::function<void()>& fn) const;

  protected:
    // Reads the from-values: called when the tween starts playing, after its delay.
    virtual void Capture() {}
    // Shows progress `t` of one loop (0..1, already mirrored on a yoyo's way back) shaped as `eased`.
    virtual void Render(float t, float eased, bool backward, int64_t cycle) = 0;

  private:
    void RenderCycle(int64_t cycle, float t);

    double delayLeft_ = 0.0;
    bool delayArmed_ = false;
    double elapsed_ = 0.0;
    int64_t lastCycle_ = -1;
};

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// Channels stay in 0..1 even when an overshooting curve leaves the range.
inline Color Lerp(Color a, Color b, float t) {
    auto ch = [t](float x, float y) { return std::clamp(x + (y - x) * t, 0.f, 1.f); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// A value moved from where it is when the tween starts (or from a fixed value) to `to`.
template <class T>
class ValueCore : public TweenCore {
  public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T to{};
    std::optional<T> fixedFrom;

    const T& From() const { return from_; }

  protected:
    void Capture() override {
        if (fixedFrom)
            from_ = *fixedFrom;
        else if (getter)
            from_ = getter();
    }
    void Render(float, float eased, bool, int64_t) override {
        if (setter)
            setter(Lerp(from_, to, eased));
    }

  private:
    T from_{};
};

// Tweens and callbacks on one timeline. Appended tweens belong to the sequence from then on.
class SequenceCore : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    // The start time of each kind of addition.
    void Append(std::unique_ptr<TweenCore> t) { Add(std::move(t), {}, duration, true); }
    void Join(std::unique_ptr<TweenCore> t) { Add(std::move(t), {}, lastStart_, true); }
    void Insert(float at, std::unique_ptr<TweenCore> t) { Add(std::move(t), {}, std::max(0.f, at), true); }
    void AppendCallback(std::function<void()> fn) { Add(nullptr, std::move(fn), duration, false); }
    void InsertCallback(float at, std::function<void()> fn) {
        Add(nullptr, std::move(fn), std::max(0.f, at), false);
    }
    void AppendInterval(float seconds) { duration += std::max(0.f, seconds); }

    void ForEachChild(const std::function<void(TweenCore&)>& fn) override;
    size_t ItemCount() const { return items_.size(); }

  protected:
    void Render(float t, float eased, bool backward, int64_t cycle) override;

  private:
    struct Item {
        std::unique_ptr<TweenCore> tween;
        std::function<void()> callback;
        float at = 0.f;
        double lastPlay = -1.0;  // play time last shown in this loop; -1: not yet
        bool completeFired = false;
    };
    void Add(std::unique_ptr<TweenCore> t, std::function<void()> fn, float at, bool isTween);
    void Visit(Item& item, double time, bool backward);

    std::vector<Item> items_;
    float lastStart_ = 0.f;
    double prevTime_ = -1.0;
    int64_t renderedCycle_ = -1;
};

}  // namespace engine
