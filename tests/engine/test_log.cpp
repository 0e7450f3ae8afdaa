#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestFiles.h"
#include "engine/log/Log.h"

namespace {

TEST(Log, WritesEveryLevelToTheFileAndToCaptures) {
    auto dir = enginetest::MakeTempDir("log");
    auto file = dir / "logs" / "game.log";
    ASSERT_TRUE(engine::Log::SetFile(file));
    {
        engine::LogCapture capture;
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

TEST(Log, ASinkMayLogAgain) {
    engine::LogCapture capture;
    int id = engine::Log::AddSink([](engine::LogLevel, std::string_view text) {
        if (text == "outer")
            engine::Log::Info("inner");
    });
    engine::Log::Info("outer");
    engine::Log::RemoveSink(id);
    EXPECT_TRUE(capture.Contains("inner"));
}

}  // namespace
