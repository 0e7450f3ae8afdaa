#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace Game::Core {

// Writes the line every isolated subscriber failure produces: "action通知异常-->" + the error text.
void ReportSubscriberError(std::string_view what);

// Calls one subscriber; an exception it throws is logged and swallowed so the next one still runs.
// Arguments are passed on as lvalues because the caller hands the same ones to every subscriber.
template <class F, class... A>
bool InvokeGuarded(F& f, A&... args) {
    try {
        std::invoke(f, args...);
        return true;
    } catch (const std::exception& e) {
        ReportSubscriberError(e.what());
    } catch (...) {
        ReportSubscriberError("unknown error");
    }
    return false;
}

}  // namespace Game::Core
