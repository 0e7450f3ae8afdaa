/*
 * Carries each call on a handle over to the live tween behind its id. The core is looked up afresh
 * through the current TweenSystem, and when none is found setters do nothing and getters return
 * false or 0. Settings go straight into the core's fields, which it reads as it starts and
 * renders. Controls that would disturb a parent's timeline pass through TopCore, while building a
 * sequence moves ownership of a tween from the system into the sequence.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

TweenCore* Tween::Core() const {
    if (id_ == 0)
        return nullptr;
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->Find(id_) : nullptr;
}

TweenCore* Tween::TopCore(const char* what) const {
    TweenCore* c = Core();
    if (c && c->parent) {
        Log::Warning(std::string("tween: ") + what + " on a tween inside a sequence is ignored");
        return nullptr;
    }
    return c;
}

bool Tween::IsPlaying() const {
    TweenCore* c = Core();
    if (!c)
        return false;
    // A paused sequence holds its children still without touching their own flags, so the whole
    // parent chain is checked.
    for (TweenCore* p = c; p; p = p->parent)
        if (p->paused)
            return false;
    return true;
}

bool Tween::IsStarted() const {
    TweenCore* c = Core();
    return c && c->started;
}

float Tween::Duration() const {
    TweenCore* c = Core();
    return c ? c->duration : 0.f;
}

float Tween::Elapsed() const {
    TweenCore* c = Core();
    return c ? static_cast<float>(c->Elapsed()) : 0.f;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* c = Core())
        c->ease = ease;
    return *this;
}

// Refused inside a sequence because the sequence's duration was worked out from this delay when
// the tween was added. A negative delay becomes 0.
Tween& Tween::SetDelay(float seconds) {
    auto* c = Core();
    if (c && c->started)
        Log::Warning("tween: SetDelay after the tween started is ignored");
    else if (c && c->parent)
        Log::Warning("tween: SetDelay on a tween inside a sequence is ignored");
    else if (c)
        c->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = TopCore("SetLoops")) {
        // Stored as -1 or at least 1: -5 becomes -1 and 0 becomes 1.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUseScaledTime(bool scaled) {
    if (auto* c = TopCore("SetUseScaledTime"))
        c->scaledTime = scaled;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (auto* c = Core())
        c->SetTarget(&target, &target);
    return *this;
}

// Leaves the lifetime alone, so an object given earlier to SetTarget is still watched.
Tween& Tween::SetTargetKey(const void* key) {
    if (auto* c = Core())
        c->key = key;
    return *this;
}

// The core starts once, so a callback set after that is not run.
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* c = Core())
        c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* c = Core())
        c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* c = Core())
        c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto* c = Core())
        c->onKill = std::move(fn);
    return *this;
}

Tween& Tween::Pause() {
    if (auto* c = TopCore("Pause"))
        c->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto* c = TopCore("Play"))
        c->paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    TweenCore* c = TopCore("Kill");
    if (!c)
        return;
    if (complete)
        c->Complete();
    // Complete normally kills the tween itself; `c` can still be read then because killed tweens
    // are freed at the end of the frame. This kill serves a plain Kill, and Kill(true) called from
    // inside OnComplete, where `finished` makes Complete return at once.
    if (!c->killed && c->system)
        c->system->Kill(*c, true);
}

void Tween::Complete() {
    if (TweenCore* c = TopCore("Complete"))
        c->Complete();
}

// Null also when the id belongs to a tween that is not a sequence.
SequenceCore* Sequence::Seq() const {
    return dynamic_cast<SequenceCore*>(Core());
}

template <class Add>
Sequence& Sequence::Adopt(Tween t, Add add) {
    SequenceCore* seq = Seq();
    if (!seq)
        return *this;
    if (t.Id() == id_) {
        Log::Warning("tween: a sequence cannot contain itself");
        return *this;
    }
    // Must come before Detach: SequenceCore::Add drops a tween offered after the start, and by
    // then it would have left the system. A parent has already counted this sequence's span, so it
    // may not grow either.
    if (seq->started || seq->parent) {
        Log::Warning("tween: a sequence that has started or sits in another takes no more steps");
        return *this;
    }
    auto core = seq->system ? seq->system->Detach(t.Id()) : nullptr;
    if (!core) {
        Log::Warning("tween: only a free tween that has not started can join a sequence");
        return *this;
    }
    add(*seq, std::move(core));
    return *this;
}

Sequence& Sequence::Append(Tween t) {
    return Adopt(t, [](SequenceCore& s, std::unique_ptr<TweenCore> c) { s.Append(std::move(c)); });
}

Sequence& Sequence::Join(Tween t) {
    return Adopt(t, [](SequenceCore& s, std::unique_ptr<TweenCore> c) { s.Join(std::move(c)); });
}

Sequence& Sequence::Insert(float seconds, Tween t) {
    return Adopt(
        t, [seconds](SequenceCore& s, std::unique_ptr<TweenCore> c) { s.Insert(seconds, std::move(c)); });
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq())
        s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (auto* s = Seq())
        s->InsertCallback(seconds, std::move(fn));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq()) {
        // The core's AppendInterval has no start check of its own, unlike its Add. With a duration
        // of 1, an interval of 0.5 makes the next Append begin at 1.5.
        if (s->started)
            Log::Warning("tween: a sequence that has started takes no more steps");
        else
            s->AppendInterval(seconds);
    }
    return *this;
}

}  // namespace engine
