#pragma once

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace engine {

// Runs one callback; an exception is logged with `what` and the frame goes on.
template <class Fn>
bool Guarded(const std::string& what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(what + " failed: " + e.what());
    } catch (...) {
        Log::Error(what + " failed");
    }
    return false;
}

}  // namespace engine
