#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

// Runs one callback; an exception is logged with `what` and the frame goes on. `what` is text or a
// callable that returns it: the per-component callers pass a lambda so the text (which walks the
// object's path) is only built when something failed.
template <class What, class Fn>
bool Guarded(What&& what, Fn&& fn) {
    auto describe = [&]() -> std::string {
        if constexpr (std::is_invocable_v<What&>)
            return std::string(what());
        else
            return std::string(what);
    };
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(describe() + " failed: " + e.what());
    } catch (...) {
        Log::Error(describe() + " failed");
    }
    return false;
}

}  // namespace engine
