#pragma once

#include <cstdint>
#include <memory>

namespace Game {

class IRelease {
  public:
    virtual ~IRelease() = default;
    virtual void Release() = 0;
};

namespace detail {
// What a subscription handle points back to; it may be gone before the handle is.
class TokenOwner {
  public:
    virtual ~TokenOwner() = default;
    virtual void RemoveToken(std::uint64_t token) = 0;
};
}  // namespace detail

// Owns one subscription. Releasing removes exactly that subscription, even when the same callback is
// subscribed more than once; releasing again, or after the event is gone, does nothing. Destroying
// the handle releases it, so keep it for as long as you want to be called.
class EventHandle final : public IRelease {
  public:
    EventHandle() = default;
    EventHandle(std::weak_ptr<detail::TokenOwner> owner, std::uint64_t token)
        : owner_(std::move(owner)), token_(token) {}
    EventHandle(EventHandle&& o) noexcept : owner_(std::move(o.owner_)), token_(o.token_) { o.token_ = 0; }
    EventHandle& operator=(EventHandle&& o) noexcept {
        if (this != &o) {
            Release();
            owner_ = std::move(o.owner_);
            token_ = o.token_;
            o.token_ = 0;
        }
        return *this;
    }
    EventHandle(const EventHandle&) = delete;
    EventHandle& operator=(const EventHandle&) = delete;
    ~EventHandle() override { Release(); }

    void Release() override {
        if (token_ == 0) {
            return;
        }
        std::uint64_t token = token_;
        token_ = 0;
        if (auto owner = owner_.lock()) {
            owner->RemoveToken(token);
        }
        owner_.reset();
    }

    bool Active() const { return token_ != 0 && !owner_.expired(); }

  private:
    std::weak_ptr<detail::TokenOwner> owner_;
    std::uint64_t token_ = 0;
};

}  // namespace Game
