#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "core/Delegate.h"
#include "core/Multicast.h"
#include "core/events/IRelease.h"

namespace Game {

// A typed event of the bus. Receivers subscribe and keep the handle; senders broadcast. A broadcast
// calls the subscribers of the moment it starts, in subscription order; subscriptions and releases
// made during it count from the next one. A subscriber that throws is logged and the others still run.
template <class... Args>
class FEvent {
  public:
    using Callback = std::function<void(Args...)>;
    using DelegateType = Core::BasicDelegate<Args...>;

    constexpr FEvent() noexcept = default;
    FEvent(const FEvent&) = delete;
    FEvent& operator=(const FEvent&) = delete;

    // Takes any callable (lambda, std::function) or a delegate.
    [[nodiscard]] EventHandle Subscribe(DelegateType callback) {
        return subscribers_.Subscribe(std::move(callback));
    }

    // Identity-based subscription for owners that remove themselves by building the delegate again.
    void AddEventHandler(DelegateType callback) { subscribers_.Add(std::move(callback)); }
    // Removes the last subscription equal to callback; nothing if there is none.
    void RemoveEventHandler(const DelegateType& callback) { subscribers_.Remove(callback); }

    void BroadCastEvent(Args... args) const { subscribers_.Invoke(std::forward<Args>(args)...); }

    std::size_t SubscriberCount() const { return subscribers_.Count(); }
    void Clear() { subscribers_.Clear(); }

  private:
    Core::BasicMulticast<Args...> subscribers_;
};

}  // namespace Game
