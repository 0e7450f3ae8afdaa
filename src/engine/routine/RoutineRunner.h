#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Owns the running routines; the engine resumes the due ones once per frame, after Update.
class RoutineRunner {
  public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over, in start order. Routines started meanwhile wait for
    // the next frame.
    void Run();
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        Routine routine;
        bool stopped = false;
    };
    bool Resume(Entry& e);  // false when the routine is over
    bool Ready(const Entry& e) const;
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool running_ = false;
    std::vector<void*> executing_;
};

}  // namespace engine
