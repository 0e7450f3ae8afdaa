/*
 * Delivers typed notifications to subscribers, each held by a move-only handle. Connect puts a
 * shared slot in the signal's state and gives the handle a closure that removes it; Emit walks a
 * copy of the slot list and checks each slot's live flag. Nothing here locks, so connecting,
 * emitting and dropping handles must stay on one thread or be synchronised by the caller.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A subscription that ends when the handle is reset or destroyed.
class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::move(o.disconnect_)) { o.disconnect_ = nullptr; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Reset();
            disconnect_ = std::move(o.disconnect_);
            o.disconnect_ = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }
    void Reset() {
        if (disconnect_) {
            // The closure is moved out and the member emptied before the call, so a nested Reset
            // cannot run it twice.
            auto d = std::move(disconnect_);
            disconnect_ = nullptr;
            d();
        }
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

  private:
    std::function<void()> disconnect_;
};

// The engine's own notifications (scene loaded, button clicked, ...). Emission runs on a snapshot, so
// handlers may connect or disconnect while it runs; a handler removed mid-emission is not called.
template <class... Args>
class Signal {
  public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { state_->alive = false; }

    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn), true});
        state_->slots.push_back(slot);
        // Weak, so a handle that outlives the signal does not keep its state; it then only clears
        // its slot's flag.
        std::weak_ptr<State> weak = state_;
        return Connection([weak, slot] {
            slot->live = false;
            if (auto s = weak.lock())
                std::erase(s->slots, slot);
        });
    }

    void Emit(Args... args) {
        auto snapshot = state_->slots;
        // A handler may destroy the signal itself; this copy keeps the state readable, so the
        // alive check can end the loop.
        auto keep = state_;
        for (auto& slot : snapshot) {
            if (!keep->alive)
                return;
            if (slot->live)
                slot->fn(args...);
        }
    }

    size_t Count() const { return state_->slots.size(); }
    void Clear() {
        // Flags first: a running Emit holds its own copy of the list and would still call the
        // cleared slots.
        for (auto& s : state_->slots)
            s->live = false;
        state_->slots.clear();
    }

  private:
    struct Slot {
        std::function<void(Args...)> fn;
        bool live;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        bool alive = true;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
