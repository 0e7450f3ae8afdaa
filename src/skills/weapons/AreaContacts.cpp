/*
 * Tracks the views inside an area as a dense list plus a map from view address to list index.
 * Enter and Exit keep the touch counts, and Gather prunes dead entries while collecting. Both
 * containers must change together, which RemoveAt takes care of for single entries.
 */
#include "skills/weapons/AreaContacts.h"

namespace Game {

void AreaContacts::Enter(ViewBase& other) {
    const ViewRef<ViewBase> ref(&other);
    auto [it, fresh] = slots_.try_emplace(&other, entries_.size());
    if (fresh) {
        entries_.push_back({ref, &other, 1});
        return;
    }
    Entry& e = entries_[it->second];
    if (e.view == ref && e.view.Get()) {
        ++e.touches;
        return;
    }
    // The same object in a new spawn: the old monster's entry is not this one's.
    e.view = ref;
    e.touches = 1;
}

void AreaContacts::Exit(ViewBase& other) {
    auto it = slots_.find(&other);
    if (it == slots_.end())
        return;
    const size_t index = it->second;
    Entry& e = entries_[index];
    // With two touches the first exit leaves 1 and keeps the entry; an entry from an earlier spawn
    // goes at once, whatever its count.
    if (e.view == ViewRef<ViewBase>(&other) && --e.touches > 0)
        return;
    RemoveAt(index);
}

void AreaContacts::Clear() {
    entries_.clear();
    slots_.clear();
}

void AreaContacts::Gather(std::vector<ViewRef<ViewBase>>& out) {
    // Walking backwards is safe with RemoveAt: the entry it moves into slot i comes from the end
    // and was already visited.
    for (size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].view.Get())
            out.push_back(entries_[i].view);
        else
            RemoveAt(i);
    }
}

bool AreaContacts::Contains(const ViewBase* view) const {
    auto it = slots_.find(view);
    return it != slots_.end() && entries_[it->second].view.Get() == view;
}

void AreaContacts::RemoveAt(size_t index) {
    slots_.erase(entries_[index].key);
    // The last entry fills the gap and its map index is corrected: removing 1 of 4 moves entry 3
    // to slot 1.
    if (index + 1 != entries_.size()) {
        entries_[index] = std::move(entries_.back());
        slots_[entries_[index].key] = index;
    }
    entries_.pop_back();
}

}  // namespace Game
