#pragma once

#include <deque>
#include <filesystem>
#include <string_view>

#include "engine/host/AdOutcome.h"

namespace engine {

// The advert outcomes a headless run plays, in order, and the one that follows when they run out.
// Text form: one outcome per line ("completed", "skipped", "no fill", "not ready"), optionally a
// "default: <outcome>" line; "#" starts a comment; blank lines are ignored. A bad line is logged with
// its line number and skipped, so a half-broken script still plays what it can.
struct HostScript {
    std::deque<AdOutcome> outcomes;
    AdOutcome defaultOutcome = AdOutcome::Completed;

    // `source` names the text in log lines (the file's path).
    static HostScript Parse(std::string_view text, std::string_view source);
    // A file that cannot be read is logged and gives the empty script (every advert completes).
    static HostScript Load(const std::filesystem::path& file);
};

}  // namespace engine
