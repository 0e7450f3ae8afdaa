/*
 * Checks what the static Log writes to its file and hands to its sinks, with LogCapture standing
 * in as the listener. Since Log is shared by the whole process, tests that change the file or the
 * console level put them back before they end. The cases cover levels, a file that cannot be
 * opened, the escaping of unprintable bytes and a sink that logs in turn.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/log/Log.h"

namespace {

TEST(Log, WritesEveryLevelToTheFileAndToCaptures) {
    auto dir = enginetest::MakeTempDir("log");
    // The test does not create the "logs" folder itself; SetFile has to cope with that.
    auto file = dir / "logs" / "game.log";
    ASSERT_TRUE(engine::Log::SetFile(file));
    {
        engine::LogCapture capture;
        // Raising the console level must hold back neither the file nor the captures: the warning
        // and the info line are still expected in both.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::Log::Error("first 错误");
        engine::Log::Warning("second");
        engine::Log::Info("third");
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "first 错误"));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "second"));
        EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "second"));
        EXPECT_EQ(capture.Count("third"), 1);
    }
    // Lets go of the file before it is read back and its folder removed.
    engine::Log::SetFile({});
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), "[error] first 错误\n[warning] second\n[info] third\n");
    std::filesystem::remove_all(dir);
}

TEST(Log, UnwritableFileIsReportedNotFatal) {
    engine::LogCapture capture;
    EXPECT_FALSE(engine::Log::SetFile("/proc/emberwake-cannot/log.txt"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot open log file"));
    engine::Log::Info("still logging");
    EXPECT_TRUE(capture.Contains("still logging"));
}

TEST(Log, RawBytesAndControlCharactersAreEscapedEverywhere) {
    struct Case {
        std::string raw;
        std::string written;
    };
    // Bytes that are not valid UTF-8 are escaped one by one as \xNN, while a well-formed C1
    // control is written by its code point. Escaping line breaks keeps each message on one line.
    // The explicit length 11 keeps the NUL inside the string, which would otherwise end there.
    const std::vector<Case> cases = {
        {"bad \xFF byte", "bad \\xFF byte"},
        {"two\nlines\r", "two\\nlines\\r"},
        {"tab\tstays", "tab\tstays"},
        {"英雄 ok", "英雄 ok"},
        {"cut \xE8\x8B", "cut \\xE8\\x8B"},            // a sequence cut short
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},  // '/' in two bytes
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
        {"past \xF4\x90\x80\x80", "past \\xF4\\x90\\x80\\x80"},
        {"c1 \xC2\x85 del \x7F", "c1 \\u0085 del \\x7F"},
        {std::string("nul \0 esc \x1B", 11), "nul \\x00 esc \\x1B"},
        {"\xF0\x9F\x94\xA5", "\xF0\x9F\x94\xA5"},  // four-byte UTF-8 passes
    };
    auto dir = enginetest::MakeTempDir("log_escape");
    auto file = dir / "game.log";
    ASSERT_TRUE(engine::Log::SetFile(file));
    std::string expectedFile;
    {
        engine::LogCapture capture;
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        for (const Case& c : cases) {
            engine::Log::Info(c.raw);
            expectedFile += "[info] " + c.written + "\n";
        }
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), cases.size());
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(lines[i].text, cases[i].written) << "case " << i;
    }
    engine::Log::SetFile({});
    std::stringstream text;
    // Binary mode, so that the comparison sees the bytes exactly as written.
    text << std::ifstream(file, std::ios::binary).rdbuf();
    EXPECT_EQ(text.str(), expectedFile);
    std::filesystem::remove_all(dir);
}

TEST(Log, ASinkMayLogAgain) {
    engine::LogCapture capture;
    // The inner message comes back to this same sink; the test for "outer" is what ends the
    // recursion.
    int id = engine::Log::AddSink([](engine::LogLevel, std::string_view text) {
        if (text == "outer")
            engine::Log::Info("inner");
    });
    engine::Log::Info("outer");
    engine::Log::RemoveSink(id);
    EXPECT_TRUE(capture.Contains("inner"));
}

}  // namespace
