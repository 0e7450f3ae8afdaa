#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace Game::Core {

namespace detail {

// One address per member (or free function) used as a delegate, shared by every translation unit.
template <auto Method>
struct MethodKey {
    static constexpr char tag = 0;
};

inline std::uint64_t NextDelegateId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

// A callback that knows who it is. Timer tasks and listener lists find callbacks again by identity:
// - From<&Class::Method>(obj): the object and the member, so building it again later compares equal;
// - From<&Function>(): the function;
// - any other callable (lambda, std::function): a fresh identity per construction, kept by copies.
// An empty delegate does nothing when called.
template <class... Args>
class BasicDelegate {
  public:
    BasicDelegate() = default;
    BasicDelegate(std::nullptr_t) {}

    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, BasicDelegate> &&
             !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> && std::invocable<F&, Args...>)
        BasicDelegate(F&& f)
        : fn_(std::forward<F>(f)) {
        if (fn_) {
            id_ = detail::NextDelegateId();
        }
    }

    template <auto Method, class C>
    requires std::is_member_function_pointer_v<decltype(Method)>
    static BasicDelegate From(C* obj) {
        BasicDelegate d;
        if (obj == nullptr) {
            return d;
        }
        d.fn_ = [obj](Args... args) { std::invoke(Method, obj, std::forward<Args>(args)...); };
        d.target_ = static_cast<const void*>(obj);
        d.key_ = &detail::MethodKey<Method>::tag;
        return d;
    }

    template <auto Function>
    requires(!std::is_member_function_pointer_v<decltype(Function)>) static BasicDelegate From() {
        BasicDelegate d;
        d.fn_ = [](Args... args) { std::invoke(Function, std::forward<Args>(args)...); };
        d.key_ = &detail::MethodKey<Function>::tag;
        return d;
    }

    void operator()(Args... args) const {
        if (fn_) {
            fn_(std::forward<Args>(args)...);
        }
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool Empty() const { return !fn_; }
    // The object a member delegate was built on; null otherwise.
    const void* Target() const { return target_; }

    friend bool operator==(const BasicDelegate& a, const BasicDelegate& b) {
        return a.target_ == b.target_ && a.key_ == b.key_ && a.id_ == b.id_;
    }

  private:
    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    const void* key_ = nullptr;
    std::uint64_t id_ = 0;
};

using Delegate = BasicDelegate<>;

}  // namespace Game::Core
