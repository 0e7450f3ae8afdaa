#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace Game {

// A handle to one spawn of a pooled view. Pools reuse view objects, so the engine handle alone would
// take the next spawn for the old one; the spawn serial tells them apart.
template <class T>
class ViewRef {
  public:
    ViewRef() = default;
    ViewRef(std::nullptr_t) {}
    ViewRef(T* view) : ref_(view), serial_(view ? view->SpawnSerial() : 0) {}

    // The view while it is still the same spawn and not disposed; null otherwise.
    T* Get() const {
        T* v = ref_.GetLive();
        return (v && v->SpawnSerial() == serial_ && !v->Disposed()) ? v : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ViewRef& o) const { return ref_.Get() == o.ref_.Get() && serial_ == o.serial_; }
    void Reset() {
        ref_.Reset();
        serial_ = 0;
    }

  private:
    engine::Ref<T> ref_;
    uint64_t serial_ = 0;
};

}  // namespace Game
