/*
 * Turns host script text into a queue of advert outcomes and the outcome that follows them. Load
 * reads the whole file and hands it to Parse, which walks it line by line and gives each cleaned
 * name to ParseAdOutcome. A bad line or an unreadable file costs a log entry, and the caller still
 * gets a script.
 */
#include "engine/host/HostScript.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    size_t last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

void BadLine(std::string_view source, int number, std::string_view line, std::string_view why) {
    Log::Warning("host: " + std::string(source) + ":" + std::to_string(number) + ": '" + std::string(line) +
                 "' " + std::string(why) + "; line skipped");
}

constexpr std::string_view kExpected = "is not an advert outcome (completed, skipped, no fill, not ready)";

}  // namespace

HostScript HostScript::Parse(std::string_view text, std::string_view source) {
    HostScript script;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A last line without a newline makes find return npos: raw takes the rest, and the
        // emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so logged numbers match the file.
        ++number;
        // The comment is cut before trimming, so "skipped # twice" gives "skipped". Trim also
        // removes the '\r' that a CRLF file keeps when opened as binary.
        std::string_view line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        constexpr std::string_view kDefault = "default:";
        bool isDefault = line.starts_with(kDefault);
        std::string_view name = isDefault ? Trim(line.substr(kDefault.size())) : line;
        auto outcome = ParseAdOutcome(name);
        if (!outcome) {
            BadLine(source, number, line, kExpected);
            continue;
        }
        // A default line may stand anywhere and takes no place in the queue; of several, the last
        // wins.
        if (isDefault)
            script.defaultOutcome = *outcome;
        else
            script.outcomes.push_back(*outcome);
    }
    return script;
}

HostScript HostScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("host: cannot read the host script " + file.string() + "; every advert completes");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until Parse returns, and the script keeps only outcomes, so no
    // view outlives it.
    HostScript script = Parse(text.str(), file.string());
    Log::Info("host: script " + file.string() + ": " + std::to_string(script.outcomes.size()) +
              " advert outcome(s), then " + std::string(AdOutcomeName(script.defaultOutcome)));
    return script;
}

}  // namespace engine
