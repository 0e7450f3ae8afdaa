#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Float frame steps add up to a hair under the end; this much counts as there.
constexpr double kEndSlack = 1e-5;

}  // namespace

double TweenCore::Span() const {
    if (loops < 0)
        return std::numeric_limits<double>::max() / 4;
    return static_cast<double>(delay) + static_cast<double>(std::max(0.f, duration)) * std::max(1, loops);
}

void TweenCore::SetTarget(const void* k, Object* lifeOwner) {
    key = k;
    life = Ref<Object>(lifeOwner);
    hasLife = lifeOwner != nullptr;
}

void TweenCore::Fire(const std::function<void()>& fn) const {
    if (!fn)
        return;
    // A copy: the callback may replace or clear the one it runs from.
    auto call = fn;
    Guarded("tween callback", call);
}

void TweenCore::Start() {
    if (started)
        return;
    started = true;
    Capture();
    Fire(onStart);
}

void TweenCore::Update(float dt) {
    if (killed || finished || paused)
        return;
    if (TargetGone()) {
        // The object is gone: stop without calling into anything that belonged to it.
        if (system)
            system->Kill(*this, false);
        return;
    }
    double step = dt;
    if (!started) {
        if (!delayArmed_) {
            delayArmed_ = true;
            delayLeft_ = delay;
        }
        delayLeft_ -= step;
        if (delayLeft_ > 0.0)
            return;
        step = -delayLeft_;
        Start();
        if (killed)
            return;
    }
    elapsed_ += step;
    Seek(elapsed_, true);
}

void TweenCore::Complete() {
    if (killed || finished)
        return;
    if (TargetGone()) {
        if (system)
            system->Kill(*this, false);
        return;
    }
    Start();
    if (killed)
        return;
    double d = std::max(0.f, duration);
    if (loops < 0)
        loops = static_cast<int>(d > 0.0 ? std::floor(elapsed_ / d) : 0.0) + 1;
    elapsed_ = std::max(elapsed_, d * std::max(1, loops));
    Seek(elapsed_, true);
}

void TweenCore::Seek(double elapsed, bool finishAtEnd) {
    elapsed_ = elapsed;
    double d = std::max(0.f, duration);
    bool atEnd = false;
    int64_t cycle = 0;
    float t = 1.f;
    if (loops >= 0 && (d <= 0.0 || elapsed >= d * std::max(1, loops) - kEndSlack)) {
        atEnd = true;
        cycle = std::max(1, loops) - 1;
    } else if (d > 0.0) {
        cycle = static_cast<int64_t>(std::floor(elapsed / d));
        t = static_cast<float>((elapsed - static_cast<double>(cycle) * d) / d);
    }
    // Close the loop that was left, so its end (and a sequence's callbacks there) is not skipped.
    if (lastCycle_ >= 0 && cycle > lastCycle_) {
        RenderCycle(lastCycle_, 1.f);
        if (killed)
            return;
    }
    lastCycle_ = cycle;
    RenderCycle(cycle, t);
    if (killed)
        return;
    Fire(onUpdate);
    if (killed || !atEnd || !finishAtEnd)
        return;
    finished = true;
    Fire(onComplete);
    if (!killed && system)
        system->Kill(*this, true);
}

void TweenCore::RenderCycle(int64_t cycle, float t) {
    bool backward = loopType == LoopType::Yoyo && cycle % 2 == 1;
    float local = backward ? 1.f - t : t;
    Render(local, Evaluate(ease, local), backward, cycle);
}

void SequenceCore::Add(std::unique_ptr<TweenCore> t, std::function<void()> fn, float at, bool isTween) {
    if (started) {
        Log::Warning("tween: a sequence that has started takes no more steps");
        return;
    }
    Item item;
    item.at = at;
    if (isTween) {
        if (!t)
            return;
        if (t->loops < 0) {
            Log::Warning("tween: an endless tween inside a sequence plays once");
            t->loops = 1;
        }
        t->parent = this;
        lastStart_ = at;
        duration = std::max(duration, static_cast<float>(at + t->Span()));
        item.tween = std::move(t);
    } else {
        item.callback = std::move(fn);
        duration = std::max(duration, at);
    }
    items_.push_back(std::move(item));
}

void SequenceCore::ForEachChild(const std::function<void(TweenCore&)>& fn) {
    for (auto& it : items_)
        if (it.tween)
            fn(*it.tween);
}

void SequenceCore::Render(float, float eased, bool backward, int64_t cycle) {
    double time = std::clamp(eased, 0.f, 1.f) * static_cast<double>(duration);
    if (cycle != renderedCycle_) {
        bool turning = loopType == LoopType::Yoyo && renderedCycle_ >= 0;
        renderedCycle_ = cycle;
        if (turning) {
            // A yoyo turns where the last loop ended: nothing there runs twice, and children keep
            // their place so they can be wound back.
            prevTime_ = backward ? duration : 0.0;
        } else {
            prevTime_ = backward ? duration + 1.0 : -1.0;
            for (auto& it : items_) {
                it.lastPlay = -1.0;
                if (it.tween)
                    it.tween->ResetCycles();
            }
        }
        for (auto& it : items_)
            it.completeFired = false;
    }
    // Forwards the earlier steps go first so later ones win; backwards the reverse, so a step being
    // wound back to its start does not undo the one before it.
    if (!backward) {
        for (size_t i = 0; i < items_.size() && !killed; ++i)
            Visit(items_[i], time, false);
    } else {
        for (size_t i = items_.size(); i-- > 0 && !killed;)
            Visit(items_[i], time, true);
    }
    prevTime_ = time;
}

void SequenceCore::Visit(Item& it, double time, bool backward) {
    if (!it.tween) {
        bool crossed = backward ? (time <= it.at && it.at < prevTime_) : (prevTime_ < it.at && it.at <= time);
        if (crossed)
            Fire(it.callback);
        return;
    }
    TweenCore& c = *it.tween;
    if (c.killed || c.TargetGone())
        return;
    double local = time - it.at;
    if (local < c.delay) {
        // Before its start: only a step shown earlier in this loop is wound back.
        if (!c.started || it.lastPlay <= 0.0)
            return;
        it.lastPlay = 0.0;
        c.ResetCycles();
        c.ShowAt(0.f);
        c.Fire(c.onUpdate);
        return;
    }
    c.Start();
    if (killed)
        return;
    double play = std::min(local - c.delay, c.PlaySpan());
    if (play == it.lastPlay)
        return;
    it.lastPlay = play;
    c.Seek(play, false);
    if (killed)
        return;
    if (!backward && !it.completeFired && play >= c.PlaySpan() - kEndSlack) {
        it.completeFired = true;
        c.Fire(c.onComplete);
    }
}

}  // namespace engine
