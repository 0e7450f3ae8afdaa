#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "world/ViewBase.h"
#include "world/ViewRef.h"

namespace Game {

// What stands inside an area weapon's trigger (the aura, a holy-water pool), each view once. Views are
// held by spawn handle: a monster that died, or whose pooled view now belongs to another monster, no
// longer resolves and is dropped instead of being hit. Touches are counted, so an item made of two
// colliders keeps a view listed until it has left both. Enter and exit are O(1); a tick walks once.
class AreaContacts {
  public:
    void Enter(ViewBase& other);
    void Exit(ViewBase& other);
    void Clear();

    // Drops the entries that no longer resolve and appends the live ones to `out`, last listed first.
    void Gather(std::vector<ViewRef<ViewBase>>& out);

    size_t Size() const { return entries_.size(); }
    // Whether `view`'s current spawn is listed.
    bool Contains(const ViewBase* view) const;

  private:
    struct Entry {
        ViewRef<ViewBase> view;
        const ViewBase* key = nullptr;
        int touches = 0;
    };
    void RemoveAt(size_t index);

    std::vector<Entry> entries_;
    std::unordered_map<const ViewBase*, size_t> slots_;
};

}  // namespace Game
