/*
 * Turns the begin and end of Box2D contacts into enter, stay and exit callbacks on both sides'
 * components. Begin and End only queue events; Dispatch later replays them in order and then sends
 * stays to pairs that were already touching. Touching pairs are held in a list, an index by key
 * and each collider's own key list, which Add and Remove change together. Callbacks may detach
 * colliders at any moment, so serials, dead flags and a removal counter are checked again between
 * calls. EndAllOf skips the queue and tells a detaching collider's partners at once.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

const char* PhaseName(bool trigger, int phase) {
    static const char* names[2][3] = {{"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
                                      {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};
    return names[trigger ? 1 : 0][phase];
}

Vec2 BodyVelocity(const Collider2D& c) {
    Rigidbody2D* rb = c.AttachedRigidbody();
    return rb ? rb->Velocity() : Vec2{};
}

}  // namespace

// The same for either order: serials 7 and 3 give 3 in the high half and 7 in the low half both
// ways.
uint64_t ContactTracker::Key(uint32_t sa, uint32_t sb) {
    if (sa > sb)
        std::swap(sa, sb);
    return (static_cast<uint64_t>(sa) << 32) | sb;
}

// A detached collider has serial 0 and a reattached one a new number, so anything recorded for its
// earlier fixture no longer matches.
bool ContactTracker::Current(const Collider2D& c, uint32_t serial) {
    return serial != 0 && c.serial_ == serial;
}

void ContactTracker::Begin(Collider2D& a, Collider2D& b) {
    if (a.detaching_ || b.detaching_)
        return;
    // The velocity difference, b minus a, is taken now, because the bodies may move differently by
    // the time the event is dispatched.
    events_.push_back({&a, &b, a.serial_, b.serial_, true, false, BodyVelocity(b) - BodyVelocity(a)});
}

void ContactTracker::End(Collider2D& a, Collider2D& b) {
    if (a.detaching_ || b.detaching_)
        return;
    events_.push_back({&a, &b, a.serial_, b.serial_, false, false, {}});
}

// The pointer leads into pairs_ and is void after the next Add or Remove, so callers copy the pair
// before delivering callbacks.
ContactTracker::Pair* ContactTracker::Find(uint64_t key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second];
}

bool ContactTracker::Touching(const Collider2D& a, const Collider2D& b) const {
    if (a.serial_ == 0 || b.serial_ == 0)
        return false;
    return index_.count(Key(a.serial_, b.serial_)) != 0;
}

void ContactTracker::Add(const Event& e) {
    uint64_t key = Key(e.sa, e.sb);
    // The kind is fixed for the pair's life. It cannot go stale, since SetTrigger reattaches and
    // so ends the pair.
    bool trigger = e.a->IsTrigger() || e.b->IsTrigger();
    index_[key] = pairs_.size();
    pairs_.push_back({e.a, e.b, e.sa, e.sb, trigger, dispatchCount_});
    e.a->pairs_.push_back(key);
    e.b->pairs_.push_back(key);
}

ContactTracker::Pair ContactTracker::Remove(uint64_t key) {
    // The key must be present, or at() throws. The last pair fills the gap: removing index 0 of
    // three moves index 2 to 0, and its index entry has to follow.
    size_t i = index_.at(key);
    Pair p = pairs_[i];
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        index_[Key(pairs_[i].sa, pairs_[i].sb)] = i;
    }
    pairs_.pop_back();
    index_.erase(key);
    // Tells a Deliver that is under way to look its pair up again.
    ++removals_;
    for (Collider2D* c : {p.a, p.b}) {
        auto& keys = c->pairs_;
        keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    }
    return p;
}

// Marks events instead of erasing them, because Dispatch may be walking the list by index.
void ContactTracker::Drop(Collider2D& c, std::vector<Event>& list) {
    for (Event& e : list)
        if (e.a == &c || e.b == &c)
            e.dead = true;
}

bool ContactTracker::SkipsStay(const Component& c, bool trigger) {
    return (c.defaults_ & (trigger ? Component::kDefaultTriggerStay : Component::kDefaultCollisionStay)) != 0;
}

// Asked before a stay is prepared, so a pair with no component to call costs little.
bool ContactTracker::WantsStay(SceneObject* const (&objects)[2], bool trigger) {
    for (SceneObject* o : objects)
        if (o)
            for (const auto& c : o->Components())
                if (!SkipsStay(*c, trigger))
                    return true;
    return false;
}

void ContactTracker::Deliver(Phase phase, const Pair& pair, bool sideA, const Vec2* relative) {
    Collider2D& self = sideA ? *pair.a : *pair.b;
    Collider2D& other = sideA ? *pair.b : *pair.a;
    uint32_t sSelf = sideA ? pair.sa : pair.sb;
    uint32_t sOther = sideA ? pair.sb : pair.sa;
    uint64_t key = Key(pair.sa, pair.sb);
    // Enters and stays stop once the pair is gone (its exit has been told); exits need only this side.
    // Only a removal can take the pair away, so the index is asked again only after one.
    uint64_t seenRemovals = removals_;
    // An exit's pair has already left the index, so for exits the lookup is skipped and the
    // serials of both sides decide.
    bool listed = phase == Phase::Exit || index_.count(key) != 0;
    auto stillOn = [&] {
        if (!Current(self, sSelf))
            return false;
        if (phase == Phase::Exit)
            return Current(other, sOther);
        if (seenRemovals != removals_) {
            seenRemovals = removals_;
            listed = index_.count(key) != 0;
        }
        return listed;
    };
    if (!stillOn())
        return;
    SceneObject* objects[2] = {&self.GetObject(), nullptr};
    // The body's object is added only when it differs from the collider's, or its components would
    // be called twice.
    if (Rigidbody2D* rb = self.AttachedRigidbody(); rb && &rb->GetObject() != objects[0])
        objects[1] = &rb->GetObject();
    if (phase == Phase::Stay && !WantsStay(objects, pair.trigger))
        return;

    Collision2D collision;
    if (!pair.trigger) {
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = other.AttachedRigidbody();
        collision.otherRigidbody = self.AttachedRigidbody();
        // The stored difference is b minus a, which is already right for side a. With a at (1, 0)
        // and b at (-2, 0), a is told (-3, 0) and b (3, 0). Stays and exits have no stored value
        // and use the current velocities.
        if (relative)
            collision.relativeVelocity = sideA ? *relative : Vec2{} - *relative;
        else
            collision.relativeVelocity = BodyVelocity(other) - BodyVelocity(self);
        // Read from the contact only if a receiver asks (most never do).
        collision.pending_ = phase != Phase::Exit;
    }

    for (SceneObject* start : objects) {
        if (!start)
            continue;
        Ref<SceneObject> object(start);
        for (size_t i = 0;; ++i) {
            SceneObject* o = object.Get();
            // Asked again before every component, since the last callback may have destroyed the
            // object, changed its component list or ended the pair.
            if (!o || i >= o->Components().size() || !stillOn())
                break;
            Component* c = o->Components()[i].get();
            if ((phase == Phase::Stay && SkipsStay(*c, pair.trigger)) || !c->IsActiveAndEnabled())
                continue;
            // A callback that throws is logged, and the remaining components still get theirs.
            try {
                switch (phase) {
                    case Phase::Enter:
                        pair.trigger ? c->OnTriggerEnter2D(other) : c->OnCollisionEnter2D(collision);
                        break;
                    case Phase::Stay:
                        pair.trigger ? c->OnTriggerStay2D(other) : c->OnCollisionStay2D(collision);
                        break;
                    case Phase::Exit:
                        pair.trigger ? c->OnTriggerExit2D(other) : c->OnCollisionExit2D(collision);
                        break;
                }
            } catch (const std::exception& e) {
                Log::Error(std::string(PhaseName(pair.trigger, static_cast<int>(phase))) + " of " +
                           c->TypeName() + " on " + o->Path() + " failed: " + e.what());
            } catch (...) {
                Log::Error(std::string(PhaseName(pair.trigger, static_cast<int>(phase))) + " of " +
                           c->TypeName() + " on " + o->Path() + " failed");
            }
        }
    }
}

void ContactTracker::Dispatch() {
    ++dispatchCount_;
    // Events queued by callbacks land in events_ and wait for the next Dispatch, so the list being
    // walked does not grow.
    dispatching_.swap(events_);
    events_.clear();
    for (size_t i = 0; i < dispatching_.size(); ++i) {
        Event e = dispatching_[i];
        if (e.dead || !Current(*e.a, e.sa) || !Current(*e.b, e.sb))
            continue;
        uint64_t key = Key(e.sa, e.sb);
        if (e.begin) {
            // A begin for a known pair and an end for an unknown one are ignored, so enters and
            // exits stay matched.
            if (Find(key))
                continue;
            Add(e);
            Pair pair = *Find(key);
            // The event's pair is the stored pair in the same order, so the velocity sides agree.
            Deliver(Phase::Enter, pair, true, &e.relative);
            // Reads the list entry and not the copy e, because Drop sets the flag there when the
            // first side's callback detaches a collider.
            if (!dispatching_[i].dead)
                Deliver(Phase::Enter, pair, false, &e.relative);
        } else {
            if (!Find(key))
                continue;
            // Removed before the callbacks, so IsTouching is already false during the exit and
            // EndAllOf cannot report the pair again.
            Pair pair = Remove(key);
            Deliver(Phase::Exit, pair, true);
            if (!dispatching_[i].dead)
                Deliver(Phase::Exit, pair, false);
        }
    }
    dispatching_.clear();

    // Stays for the pairs that touched before this step; callbacks may end pairs as we go.
    stayKeys_.clear();
    // Keys are collected first because callbacks change pairs_. A pair entered in dispatch 5 gets
    // its first stay in dispatch 6.
    for (const Pair& p : pairs_)
        if (p.enteredAt != dispatchCount_)
            stayKeys_.push_back(Key(p.sa, p.sb));
    for (size_t i = 0; i < stayKeys_.size(); ++i) {
        uint64_t key = stayKeys_[i];
        Pair* p = Find(key);
        if (!p)
            continue;
        Pair pair = *p;
        Deliver(Phase::Stay, pair, true);
        Deliver(Phase::Stay, pair, false);
    }
}

void ContactTracker::EndAllOf(Collider2D& c) {
    Drop(c, events_);
    Drop(c, dispatching_);
    // A copy, since Remove erases from the collider's own list; an exit callback may also remove
    // later keys, hence the lookup in the loop.
    std::vector<uint64_t> keys = c.pairs_;
    for (uint64_t key : keys) {
        if (!Find(key))
            continue;
        Pair pair = Remove(key);
        // Picks the partner: when c is side a the flag is false and side b gets the exit.
        Deliver(Phase::Exit, pair, pair.a != &c);
    }
}

}  // namespace engine
