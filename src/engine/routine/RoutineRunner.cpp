/*
 * Keeps started coroutines in a list and resumes those whose wait is over. Start runs a routine
 * straight away to its first wait; later steps come from Run, which asks Ready and then resumes.
 * Stopping only sets a flag, and Compact frees flagged entries when neither a pass nor the routine
 * itself is running. Resumed code may call back into Start or Stop, so entries are found again by
 * id afterwards.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.Valid())
        return {};
    // Ids start at 1, so 0 stays free for the empty handle.
    uint64_t id = nextId_++;
    entries_.push_back(Entry{id, Ref<Component>(&owner), std::move(routine)});
    // Runs at once up to its first wait, like any call.
    bool alive = Resume(entries_.back());
    // Covers a routine that finished or threw before its first wait: the caller gets an empty
    // handle, as there is nothing left to stop. The entry is looked up by id because nested starts
    // may have moved it.
    if (!alive) {
        for (auto& e : entries_)
            if (e.id == id)
                e.stopped = true;
        if (!running_)
            Compact();
        return {};
    }
    return {id};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id)
            e.stopped = true;
    if (!running_)
        Compact();
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner.Get() == &owner)
            e.stopped = true;
    if (!running_)
        Compact();
}

bool RoutineRunner::Ready(const Entry& e) const {
    const auto& p = e.routine.GetHandle().promise();
    Engine* eng = Engine::TryGet();
    int64_t frame = eng ? eng->FrameCount() : 0;
    // A wait begun in frame 7 is looked at from frame 8 on.
    if (frame <= p.frame)
        return false;  // never twice in the frame that began the wait
    switch (p.kind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::Seconds:
            // The small tolerance absorbs floating-point rounding, so a deadline of 2.5 is met at
            // 2.4999999995.
            return !eng || eng->Time() >= p.until - 1e-9;
        case Routine::WaitKind::Realtime:
            return !eng || eng->UnscaledTime() >= p.until - 1e-9;
        case Routine::WaitKind::Until:
            return !p.condition || p.condition();
    }
    return true;
}

bool RoutineRunner::Resume(Entry& e) {
    auto h = e.routine.GetHandle();
    // Copied because e may dangle after the resume, and the log still needs the owner.
    Ref<Component> ownerRef = e.owner;
    if (!h || h.done())
        return false;
    // The entry may move when the routine starts another one: touch only copies after resuming.
    executing_.push_back(h.address());
    h.resume();
    executing_.pop_back();
    // The promise stores an escaping exception instead of letting it leave resume, so it is
    // rethrown here to read its message.
    if (h.promise().exception) {
        Component* owner = ownerRef.Get();
        try {
            std::rethrow_exception(h.promise().exception);
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine on ") + (owner ? owner->GetObject().Path() : "?") +
                       " failed: " + ex.what());
        } catch (...) {
            Log::Error(std::string("routine on ") + (owner ? owner->GetObject().Path() : "?") + " failed");
        }
        return false;
    }
    return !h.done();
}

void RoutineRunner::Run() {
    running_ = true;
    size_t count = entries_.size();  // routines started during this pass wait for the next frame
    // Stop only flags entries while running_ is set, so i keeps its meaning through the pass.
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].stopped)
            continue;
        Component* owner = entries_[i].owner.GetLive();
        // An inactive owner ends the routine for good; it does not pause until the object is
        // active again.
        if (!owner || !owner->GetObject().ActiveInHierarchy()) {
            entries_[i].stopped = true;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(entries_[i]);
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine wait condition failed: ") + ex.what());
            entries_[i].stopped = true;
            continue;
        }
        if (!ready)
            continue;
        // Copy the handle: resuming may push new entries and move the vector.
        uint64_t id = entries_[i].id;
        Routine::Handle h = entries_[i].routine.GetHandle();
        executing_.push_back(h.address());
        h.resume();
        executing_.pop_back();
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
        if (it == entries_.end())
            continue;
        if (h.promise().exception) {
            try {
                std::rethrow_exception(h.promise().exception);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine on ") + owner->GetObject().Path() + " failed: " + ex.what());
            } catch (...) {
                Log::Error(std::string("routine on ") + owner->GetObject().Path() + " failed");
            }
            it->stopped = true;
        } else if (h.done()) {
            it->stopped = true;
        }
    }
    running_ = false;
    Compact();
}

// A coroutine's address stays the same when its Entry moves, so it can identify the running ones.
void RoutineRunner::Compact() {
    // A routine that stops itself is freed once it has yielded, never while it runs.
    std::erase_if(entries_, [this](const Entry& e) {
        return e.stopped && std::find(executing_.begin(), executing_.end(),
                                      e.routine.GetHandle().address()) == executing_.end();
    });
}

}  // namespace engine
