/*
 * Plays animations one after another on a single track and reports events, completion and ends
 * through callbacks. Update moves the current entry through Advance, then hands leftover time to
 * queued entries that are due. A callback may replace the entry or destroy the whole state, so a
 * local copy of alive_ is checked before members are used again.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

float TrackEntry::AnimationTime() const {
    float d = Duration();
    // An empty animation stays at 0, which also keeps fmod from dividing by zero.
    if (d <= 0.f)
        return 0.f;
    // At trackTime 5 a 2 s animation is at 1 when looping and held at 2 otherwise.
    if (loop)
        return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

AnimationState::AnimationState() = default;

// Calls no onEnd; it only tells an Update, SetAnimation or ClearTrack still on the stack to stop.
AnimationState::~AnimationState() {
    *alive_ = false;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(std::shared_ptr<const SkeletonData> rig,
                                                         const AnimationData& animation, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->rig = std::move(rig);
    e->animation = &animation;
    e->loop = loop;
    // The new entry is in place before any onEnd runs, so a callback that sets or queues an
    // animation acts on the new track.
    auto old = std::move(current_);
    auto queued = std::move(queue_);
    queue_.clear();
    current_ = e;
    e->onTrack_ = true;
    auto alive = alive_;
    if (old)
        End(std::move(old));
    for (auto& q : queued)
        if (*alive)
            End(q);
    // An onEnd callback may have replaced this entry already; OnTrack() tells.
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(std::shared_ptr<const SkeletonData> rig,
                                                         const AnimationData& animation, bool loop,
                                                         float delay) {
    const TrackEntry* before = !queue_.empty() ? queue_.back().get() : current_.get();
    if (!before)
        return SetAnimation(std::move(rig), animation, loop);
    auto e = std::make_shared<TrackEntry>();
    e->rig = std::move(rig);
    e->animation = &animation;
    e->loop = loop;
    // After a 2 s entry, delay 0 gives 2, -0.5 gives 1.5, -3 gives 0, and 0.7 stays 0.7. It is
    // compared with unwrapped track time, so it may span several loops.
    e->delay = delay > 0.f ? delay : std::max(0.f, before->Duration() + delay);
    queue_.push_back(e);
    return e;
}

void AnimationState::ClearTrack() {
    // Both are emptied before the callbacks, so an animation started from onEnd is kept.
    auto old = std::move(current_);
    auto queued = std::move(queue_);
    current_.reset();
    queue_.clear();
    auto alive = alive_;
    if (old)
        End(std::move(old));
    for (auto& q : queued)
        if (*alive)
            End(q);
}

// Taken by value, so the entry outlives its own callback.
void AnimationState::End(std::shared_ptr<TrackEntry> e) {
    e->onTrack_ = false;
    if (e->onEnd)
        e->onEnd(*e);
}

void AnimationState::Update(float dt) {
    auto e = current_;
    if (!e)
        return;
    if (!Advance(e, dt * std::max(0.f, e->timeScale)))
        return;
    while (!queue_.empty() && current_ == e && e->trackTime >= queue_.front()->delay) {
        // With a delay of 1 and trackTime 1.25, the next entry starts 0.25 s in, times its own
        // time scale. One big step may pass through several entries.
        float overshoot = e->trackTime - queue_.front()->delay;
        auto next = queue_.front();
        queue_.pop_front();
        current_ = next;
        next->onTrack_ = true;
        auto alive = alive_;
        End(e);
        if (!*alive || current_ != next)
            return;
        if (!Advance(next, overshoot * std::max(0.f, next->timeScale)))
            return;
        e = next;
    }
}

bool AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, float delta) {
    float prev = e->trackTime;
    float now = prev + delta;
    e->trackTime = now;
    // A zero step fires nothing new, except on the first advance, which still takes the events at
    // 0.
    if (delta <= 0.f && e->lastTime_ >= 0.f)
        return true;
    const float dur = e->Duration();
    const auto& events = e->animation->events;
    auto alive = alive_;
    // Due events are fired in order; each at most once per update however big the step.
    std::vector<size_t> due;
    bool complete = false;
    std::vector<size_t> afterWrap;
    float from = e->lastTime_;  // exclusive; -1 takes events at 0
    if (e->loop && dur > 0.f) {
        // With duration 1, going from 0.8 to 1.3 fires events in (0.8, 1], then completion, then
        // events up to 0.3. A step over several loops completes once.
        float prevLoops = std::floor(std::max(prev, 0.f) / dur);
        float nowLoops = std::floor(now / dur);
        float pm = from < 0.f ? -1.f : prev - prevLoops * dur;
        float nm = now - nowLoops * dur;
        if (nowLoops == prevLoops || prev < 0.f) {
            for (size_t i = 0; i < events.size(); ++i)
                if (events[i].time > pm && events[i].time <= nm)
                    due.push_back(i);
        } else {
            for (size_t i = 0; i < events.size(); ++i)
                if (events[i].time > pm && events[i].time <= dur)
                    due.push_back(i);
            complete = true;
            for (size_t i = 0; i < events.size(); ++i)
                if (events[i].time <= nm && std::find(due.begin(), due.end(), i) == due.end())
                    afterWrap.push_back(i);
        }
        e->lastTime_ = nm;
    } else {
        float pc = from < 0.f ? -1.f : std::min(prev, dur);
        float nc = std::min(now, dur);
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].time > pc && events[i].time <= nc)
                due.push_back(i);
        // trackTime runs on past the end, so completed_ keeps this to one report.
        complete = now >= dur && !e->completed_;
        e->lastTime_ = nc;
    }
    auto fire = [&](size_t i) {
        if (e->onEvent)
            e->onEvent(*e, events[i]);
        // The entry's own callback may have ended it or this state, so both are checked before the
        // shared listener.
        if (*alive && current_ == e && eventListener)
            eventListener(*e, events[i]);
        return *alive && current_ == e;
    };
    for (size_t i : due)
        if (!fire(i))
            return false;
    if (complete) {
        e->completed_ = true;
        if (e->onComplete)
            e->onComplete(*e);
        if (!*alive || current_ != e)
            return false;
        if (completeListener)
            completeListener(*e);
        if (!*alive || current_ != e)
            return false;
    }
    for (size_t i : afterWrap)
        if (!fire(i))
            return false;
    return true;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Starting from the setup pose keeps the previous pose from showing through.
    skeleton.SetToSetupPose();
    if (current_)
        skeleton.Apply(*current_->animation, current_->AnimationTime());
}

}  // namespace engine
