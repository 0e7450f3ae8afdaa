/*
 * Builds the prefix and the error text into one string, so each failure logs as a single entry.
 */
#include "core/Notify.h"

#include <string>

#include "engine/log/Log.h"

namespace Game::Core {

void ReportSubscriberError(std::string_view what) {
    std::string line = "action通知异常-->";
    line += what;
    engine::Log::Error(line);
}

}  // namespace Game::Core
