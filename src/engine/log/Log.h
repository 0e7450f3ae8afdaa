#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Error = 0, Warning = 1, Info = 2, Trace = 3 };

// Process-wide log: stderr, an optional log file, and sinks (tests capture the game's exact lines).
// Every line is escaped once before it goes anywhere: invalid UTF-8 bytes and control characters
// (tabs aside) are written as \xFF, \n, \u0085, so text quoted from a broken file stays one readable line.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
#ifdef EMBERWAKE_NO_TRACE
    static void Trace(std::string_view) {}
#else
    static void Trace(std::string_view text) {
        Write(LogLevel::Trace, text);
    }
#endif

    // Lines above this level are not written to stderr (file and sinks get everything).
    static void SetConsoleLevel(LogLevel level);
    // Appends to the file; an empty path closes it. Returns false (and logs) if it cannot be opened.
    static bool SetFile(const std::filesystem::path& path);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

// Collects every line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sink_ = 0;
};

}  // namespace engine
