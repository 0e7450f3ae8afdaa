#pragma once

#include <string_view>

#include "engine/log/Log.h"

namespace enginefuzz {

// Keeps stderr quiet (a line per input would slow the run to a crawl) and stops the run on the first
// line that carries raw junk: the log writer escapes every control character and invalid byte.
inline void QuietCheckedLog() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(-1));
    engine::Log::AddSink([](engine::LogLevel, std::string_view line) {
        for (char c : line) {
            unsigned char b = static_cast<unsigned char>(c);
            if ((b < 0x20 && b != '\t') || b == 0x7F || b == 0xC0 || b == 0xC1 || b >= 0xF5)
                __builtin_trap();
        }
    });
}

}  // namespace enginefuzz
