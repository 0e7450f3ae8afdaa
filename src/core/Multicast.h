#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/Delegate.h"
#include "core/Notify.h"
#include "core/events/IRelease.h"

namespace Game::Core {

// A multicast callback with a copy-on-write subscriber list: every change builds a new list, and an
// invocation runs on the list as it was when it started, so subscribers may add or remove themselves
// (or others) from inside a call. Each subscriber is called separately; one that throws is logged
// and the rest still run. Changes are locked because the one-second listeners may be touched from
// another thread; invocations happen on the main thread.
//
// Constant-initialisable (the state is made on first use), so static events need no init order.
template <class... Args>
class BasicMulticast {
  public:
    using DelegateType = BasicDelegate<Args...>;

    constexpr BasicMulticast() noexcept = default;
    BasicMulticast(const BasicMulticast&) = delete;
    BasicMulticast& operator=(const BasicMulticast&) = delete;

    // Appends a subscriber (the same one twice is called twice). Returns its token; 0 for an empty one.
    std::uint64_t Add(DelegateType d) {
        if (d.Empty()) {
            return 0;
        }
        return GetState().Add(std::move(d));
    }

    // Removes the last subscriber equal to d; false if there is none.
    bool Remove(const DelegateType& d) {
        if (d.Empty()) {
            return false;
        }
        return GetState().RemoveLast(d);
    }

    bool RemoveToken(std::uint64_t token) { return token != 0 && GetState().RemoveTokenImpl(token); }

    // Like Add, but the subscription ends with the returned handle.
    [[nodiscard]] EventHandle Subscribe(DelegateType d) {
        std::uint64_t token = Add(std::move(d));
        if (token == 0) {
            return {};
        }
        return EventHandle(std::weak_ptr<Game::detail::TokenOwner>(StatePtr()), token);
    }

    bool Contains(const DelegateType& d) const {
        auto list = Snapshot();
        for (const auto& e : *list) {
            if (e.delegate == d) {
                return true;
            }
        }
        return false;
    }

    std::size_t Count() const { return Snapshot()->size(); }
    bool Empty() const { return Count() == 0; }
    void Clear() { GetState().ClearAll(); }

    void Invoke(Args... args) const {
        auto list = Snapshot();
        for (const auto& e : *list) {
            InvokeGuarded(e.delegate, args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

  private:
    struct Entry {
        std::uint64_t token;
        DelegateType delegate;
    };
    using List = std::vector<Entry>;

    class State final : public Game::detail::TokenOwner {
      public:
        State() : list_(std::make_shared<const List>()) {}

        std::shared_ptr<const List> Get() const {
            std::lock_guard lock(mutex_);
            return list_;
        }
        std::uint64_t Add(DelegateType d) {
            std::lock_guard lock(mutex_);
            auto next = std::make_shared<List>(*list_);
            std::uint64_t token = ++lastToken_;
            next->push_back(Entry{token, std::move(d)});
            list_ = std::move(next);
            return token;
        }
        bool RemoveLast(const DelegateType& d) {
            std::lock_guard lock(mutex_);
            for (std::size_t i = list_->size(); i > 0; --i) {
                if ((*list_)[i - 1].delegate == d) {
                    EraseAt(i - 1);
                    return true;
                }
            }
            return false;
        }
        bool RemoveTokenImpl(std::uint64_t token) {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < list_->size(); ++i) {
                if ((*list_)[i].token == token) {
                    EraseAt(i);
                    return true;
                }
            }
            return false;
        }
        void RemoveToken(std::uint64_t token) override { RemoveTokenImpl(token); }
        void ClearAll() {
            std::lock_guard lock(mutex_);
            list_ = std::make_shared<const List>();
        }

      private:
        void EraseAt(std::size_t index) {
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
            list_ = std::move(next);
        }

        mutable std::mutex mutex_;
        std::shared_ptr<const List> list_;
        std::uint64_t lastToken_ = 0;
    };

    const std::shared_ptr<State>& StatePtr() const {
        std::call_once(once_, [this] { state_ = std::make_shared<State>(); });
        return state_;
    }
    State& GetState() const { return *StatePtr(); }
    std::shared_ptr<const List> Snapshot() const { return GetState().Get(); }

    mutable std::once_flag once_;
    mutable std::shared_ptr<State> state_;
};

using MulticastDelegate = BasicMulticast<>;

}  // namespace Game::Core
