#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Component;
class SceneObject;

// The touching pairs of the physics world and the contact starts and ends Box2D reported since the
// last dispatch. Dispatch turns them into enter and exit callbacks in the order they happened, then
// stays for every pair that was already touching. A side is told only while it is the same fixture
// life (its serial) that touched, so a pooled object never hears about its previous spawn.
class ContactTracker {
  public:
    void Begin(Collider2D& a, Collider2D& b);
    void End(Collider2D& a, Collider2D& b);
    void Dispatch();
    // The collider leaves the world: each partner gets its exit now; pending reports are dropped.
    void EndAllOf(Collider2D& c);
    bool Touching(const Collider2D& a, const Collider2D& b) const;
    size_t PairCount() const { return pairs_.size(); }

  private:
    struct Event {
        Collider2D* a;
        Collider2D* b;
        uint32_t sa;
        uint32_t sb;
        bool begin;
        bool dead;
        Vec2 relative;  // b's velocity minus a's when the contact began, before the solver
    };
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        uint32_t sa;
        uint32_t sb;
        bool trigger;
        uint64_t enteredAt;
    };
    enum class Phase { Enter, Stay, Exit };

    static uint64_t Key(uint32_t sa, uint32_t sb);
    Pair* Find(uint64_t key);
    void Add(const Event& e);
    Pair Remove(uint64_t key);
    void Drop(Collider2D& c, std::vector<Event>& list);
    // Calls the components of `self`'s side; false if the pair went away meanwhile.
    void Deliver(Phase phase, const Pair& pair, bool sideA, const Vec2* relative = nullptr);
    static bool Current(const Collider2D& c, uint32_t serial);
    // A component whose stay callback is the empty default (it has been called once) is passed by.
    static bool SkipsStay(const Component& c, bool trigger);
    static bool WantsStay(SceneObject* const (&objects)[2], bool trigger);

    std::vector<Event> events_;
    std::vector<Event> dispatching_;
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, size_t> index_;
    std::vector<uint64_t> stayKeys_;
    uint64_t dispatchCount_ = 0;
    uint64_t removals_ = 0;  // pairs taken out of index_ so far
};

}  // namespace engine
