/*
 * Decides at compile time, from the argument types alone, whether the last argument is an error
 * handler or an ordinary parameter. Both SafeInvoke overloads pass through Dispatch, which either
 * calls the action directly, letting exceptions reach the caller, or guards the call through
 * CallWithFirst.
 */
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/Delegate.h"

namespace Game {

// Calls a callback only when it is set. With an error callback as the last argument
// (SafeInvoke(action, args..., onError)), whatever the call throws goes to onError instead of the
// caller.
struct ActionExtentions {
    template <class... Args, class... P>
    static void SafeInvoke(const std::function<void(Args...)>& action, P&&... params) {
        Dispatch(action, std::forward<P>(params)...);
    }
    template <class... Args, class... P>
    static void SafeInvoke(const Core::BasicDelegate<Args...>& action, P&&... params) {
        Dispatch(action, std::forward<P>(params)...);
    }

  private:
    template <class F, class... P>
    static void Dispatch(const F& action, P&&... params) {
        constexpr std::size_t n = sizeof...(P);
        // If the action accepts every argument, the last one is passed to it even when it is
        // itself a callback; otherwise it is taken as the handler. Arguments are tested and passed
        // as lvalues, so by-value parameters receive copies.
        if constexpr (n > 0 && !std::is_invocable_v<const F&, P&...>) {
            auto all = std::forward_as_tuple(params...);
            auto& onError = std::get<n - 1>(all);
            static_assert(std::is_invocable_v<decltype(onError), const std::exception&>,
                          "the last argument must take the error");
            try {
                CallWithFirst(action, all, std::make_index_sequence<n - 1>{});
            } catch (const std::exception& e) {
                onError(e);
            } catch (...) {
                onError(std::runtime_error("unknown error"));
            }
        } else {
            if (action) {
                action(params...);
            }
        }
    }

    // The index sequence stops before the last tuple element, so the handler is not passed on. An
    // unset action does nothing, and the handler is not called either.
    template <class F, class Tuple, std::size_t... I>
    static void CallWithFirst(const F& action, Tuple& all, std::index_sequence<I...>) {
        if (action) {
            action(std::get<I>(all)...);
        }
    }
};

}  // namespace Game
