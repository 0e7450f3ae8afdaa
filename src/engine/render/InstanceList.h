#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Every live instance of a component type, in creation order, with a creation serial for stable
// sorting. Instances join in their constructor and leave in their destructor, so a subclass that
// forgets to call a base callback cannot drop out of drawing.
template <class T>
class InstanceList {
  public:
    static uint64_t Join(T* item) {
        Items().push_back(item);
        return ++Serial();
    }
    static void Leave(T* item) { std::erase(Items(), item); }
    static const std::vector<T*>& All() { return Items(); }

  private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static uint64_t& Serial() {
        static uint64_t serial = 0;
        return serial;
    }
};

}  // namespace engine
