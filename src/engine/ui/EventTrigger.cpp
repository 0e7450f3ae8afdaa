/*
 * Keeps one signal per event type, created on first request, and raises the matching one when an
 * event arrives.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

// Entries are allocated separately, so a returned reference stays valid when later additions make
// the vector grow.
Signal<PointerEventData&>& EventTrigger::Get(EventTriggerType type) {
    if (Entry* e = Find(type))
        return e->callback;
    triggers_.push_back(std::make_unique<Entry>());
    triggers_.back()->eventID = type;
    return triggers_.back()->callback;
}

EventTrigger::Entry* EventTrigger::Find(EventTriggerType type) {
    for (auto& e : triggers_)
        if (e->eventID == type)
            return e.get();
    return nullptr;
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& data) {
    // Index loop: a handler may add entries.
    for (size_t i = 0; i < triggers_.size(); ++i)
        if (triggers_[i]->eventID == type)
            triggers_[i]->callback.Emit(data);
}

}  // namespace engine
