/*
 * Turns each message into one escaped line and hands it to stderr, the log file and the registered
 * sinks, in that order. Console level, open file and sinks share one state behind one mutex, which
 * Write holds while printing and while copying the sink list, and releases before it calls them.
 * LogCapture is built on the same path: it registers a sink for its lifetime and stores copies of
 * the lines under a mutex of its own.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Info;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};

// The function-local static is built on first use, so code that logs during static initialisation
// elsewhere finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// Length of the well-formed UTF-8 sequence at text[i] (overlong forms, surrogates and values past
// U+10FFFF are not), or 0.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    // The lead byte gives the length: 0xE4 means three bytes, 0xC3 two. Bytes below 0xC2 also come
    // out as 2 here, but the next test rejects them before n is used.
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    if (b < 0xC2 || b > 0xF4 || i + n > text.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    unsigned char second = byte(i + 1);
    // These four lead bytes allow only part of the continuation range. E0 80 80, for example,
    // would spell U+0000 in three bytes, and ED A0 80 would be the surrogate U+D800.
    if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) || (b == 0xF0 && second < 0x90) ||
        (b == 0xF4 && second > 0x8F))
        return 0;
    return n;
}

// Writes exactly the given number of digits, highest first, with leading zeros: 0x85 with four
// digits becomes 0085.
void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += prefix;
    for (int d = digits - 1; d >= 0; --d)
        out += kHex[(value >> (4 * d)) & 0xF];
}

// Log lines quote what files hold; a broken file must not put raw bytes or control characters into
// the terminal or the log file. Valid UTF-8 (the game's Chinese texts) and tabs pass unchanged.
std::string EscapeLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\t' || (b >= 0x20 && b < 0x7F)) {
            out += static_cast<char>(b);
            ++i;
        } else if (b == '\n') {
            out += "\\n";
            ++i;
        } else if (b == '\r') {
            out += "\\r";
            ++i;
        } else if (b < 0x80) {
            AppendHex(out, "\\x", b, 2);
            ++i;
        } else if (size_t n = Utf8SequenceLength(text, i); n == 0) {
            // Only one byte is consumed, so the byte after a broken lead is tried again as a start
            // of its own and valid text behind it survives.
            AppendHex(out, "\\x", b, 2);
            ++i;
        } else if (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            AppendHex(out, "\\u", static_cast<unsigned char>(text[i + 1]), 4);  // C1 control
            i += 2;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

// Deliberately coarse: it also says yes to valid non-ASCII text and leaves the decision to
// EscapeLine. Plain ASCII lines are spared the copy.
bool NeedsEscaping(std::string_view text) {
    for (char c : text) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x7F || (b < 0x20 && b != '\t'))
            return true;
    }
    return false;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Trace:
            return "trace";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view raw) {
    // Lives at function scope because text may view it until the last sink has returned.
    std::string escaped;
    std::string_view text = raw;
    if (NeedsEscaping(raw)) {
        escaped = EscapeLine(raw);
        text = escaped;
    }
    std::vector<Sink> sinks;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // Lower values are more severe: at Info (2), levels 0 to 2 are printed and Trace (3) is
        // not.
        if (static_cast<int>(level) <= static_cast<int>(s.consoleLevel)) {
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        }
        if (s.file.is_open()) {
            s.file << '[' << LevelName(level) << "] " << text << '\n';
            // Flushed line by line, so the last lines before a crash are not left in the stream's
            // buffer.
            s.file.flush();
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    // Sinks run outside the lock so that one may log again.
    for (auto& sink : sinks)
        sink(level, text);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

bool Log::SetFile(const std::filesystem::path& path) {
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // The old file is closed before the new one is tried, so after a failure no file is open.
        if (s.file.is_open())
            s.file.close();
        if (path.empty())
            return true;
        std::error_code ec;
        // The error code keeps this from throwing; a directory that could not be made shows up as
        // a failed open below.
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path(), ec);
        s.file.open(path, std::ios::app);
        if (s.file.is_open())
            return true;
    }
    // Reported after the inner scope has released the mutex, because Write locks the same one and
    // would deadlock.
    Error("cannot open log file " + path.string());
    return false;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, and the map is ordered by id, so sinks are called in
    // the order they were added.
    int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        // The view is valid only during the call, so the text is copied.
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Takes the lock itself, and like Count it matches every line of the level when the fragment is
// empty.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
