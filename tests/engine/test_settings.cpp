#include <gtest/gtest.h>

#include "TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Settings;

using enginetest::MakeTempDir;
using enginetest::WriteFile;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = MakeTempDir("settings"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File(const char* name = "settings.json") const { return dir_ / name; }
    fs::path dir_;
};

TEST_F(SettingsTest, MissingFileIsEmptySettings) {
    Settings s(dir_);
    LogCapture log;
    EXPECT_TRUE(s.Load());
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_FALSE(s.HasKey("UserInfo"));
    EXPECT_EQ(s.GetString("UserInfo", "none"), "none");
    EXPECT_EQ(s.GetInt("LastLoginOutTime", -1), -1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, RoundTrip) {
    const std::string profile = R"({"Coin": 120, "Name": "英雄", "LastLoginTime": "2026/1/1"})";
    {
        Settings s(dir_);
        ASSERT_TRUE(s.Load());
        s.SetString("UserInfo", profile);
        s.SetInt("LastLoginOutTime", 1767225600);
        s.SetInt64("Big", 1LL << 40);
        s.SetFloat("Volume", 0.1f);
        s.SetFloat("Third", 1.f / 3.f);
        s.SetInt("Negative", -7);
        EXPECT_TRUE(s.Dirty());
        ASSERT_TRUE(s.Save());
        EXPECT_FALSE(s.Dirty());
    }
    Settings s(dir_);
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.GetString("UserInfo"), profile);
    EXPECT_EQ(s.GetInt("LastLoginOutTime"), 1767225600);
    EXPECT_EQ(s.GetInt64("Big"), 1LL << 40);
    EXPECT_EQ(s.GetInt("Big", 9), 9);  // does not fit an int
    EXPECT_EQ(s.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(s.GetFloat("Third"), 1.f / 3.f);
    EXPECT_EQ(s.GetInt("Negative"), -7);
    EXPECT_NE(ReadFile(File()).find("\"Volume\": 0.1"), std::string::npos);
    EXPECT_EQ(s.Keys().size(), 6u);
}

TEST_F(SettingsTest, TypedReadsFollowTheStoredType) {
    Settings s(dir_);
    s.SetString("text", "12");
    s.SetInt("count", 3);
    s.SetFloat("ratio", 2.5f);
    EXPECT_EQ(s.GetInt("text", -1), -1);
    EXPECT_EQ(s.GetFloat("text", -1.f), -1.f);
    EXPECT_EQ(s.GetString("count", "d"), "d");
    EXPECT_EQ(s.GetFloat("count"), 3.f);
    EXPECT_EQ(s.GetInt("ratio", -1), -1);
    EXPECT_EQ(s.GetFloat("ratio"), 2.5f);
    s.SetInt("text", 5);  // a set replaces the type too
    EXPECT_EQ(s.GetInt("text"), 5);
}

TEST_F(SettingsTest, DeleteKeyAndDeleteAll) {
    Settings s(dir_);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    s.DeleteKey("missing");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    ASSERT_TRUE(s.Save());
    Settings again(dir_);
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.Keys().empty());
}

TEST_F(SettingsTest, AtomicSaveKeepsThePreviousFileAsBak) {
    Settings s(dir_);
    s.SetString("UserInfo", "first");
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(fs::exists(File("settings.json.bak")));  // nothing before the first save
    std::string first = ReadFile(File());

    s.SetString("UserInfo", "second");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadFile(File("settings.json.bak")), first);
    EXPECT_NE(ReadFile(File()).find("second"), std::string::npos);
    EXPECT_FALSE(fs::exists(File("settings.json.tmp")));

    std::string second = ReadFile(File());
    s.SetString("UserInfo", "third");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadFile(File("settings.json.bak")), second);
    // The .bak is a file of its own, not the live one.
    EXPECT_NE(ReadFile(File()), ReadFile(File("settings.json.bak")));
}

TEST_F(SettingsTest, CorruptFileIsKeptAsideAndTheBakIsUsed) {
    {
        Settings s(dir_);
        s.SetString("UserInfo", "good");
        ASSERT_TRUE(s.Save());
        s.SetString("UserInfo", "newer");
        ASSERT_TRUE(s.Save());  // .bak holds "good"
    }
    const std::string garbage = "{\"UserInfo\": \"newer\", \"Coin\": 12";  // cut off mid-write
    WriteFile(File(), garbage);

    LogCapture log;
    Settings s(dir_);
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.GetString("UserInfo"), "good");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is corrupt: parse error at byte"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings.json.corrupt"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "restored from"));
    ASSERT_TRUE(fs::exists(File("settings.json.corrupt")));
    EXPECT_EQ(ReadFile(File("settings.json.corrupt")), garbage);
    EXPECT_FALSE(fs::exists(File()));

    // The next save writes the recovered values and leaves the good .bak alone.
    ASSERT_TRUE(s.Save());
    EXPECT_NE(ReadFile(File("settings.json.bak")).find("good"), std::string::npos);
    Settings again(dir_);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetString("UserInfo"), "good");
}

TEST_F(SettingsTest, CorruptFileWithoutBakStartsEmptyAndKeepsTheData) {
    WriteFile(File(), "[1, 2, 3]");  // JSON, but not an object
    LogCapture log;
    Settings s(dir_);
    EXPECT_FALSE(s.Load());
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is corrupt: the top level is not a JSON object"));
    EXPECT_EQ(ReadFile(File("settings.json.corrupt")), "[1, 2, 3]");

    // A second corrupt file never overwrites the first one kept aside.
    WriteFile(File(), "not json");
    Settings t(dir_);
    EXPECT_FALSE(t.Load());
    EXPECT_EQ(ReadFile(File("settings.json.corrupt")), "[1, 2, 3]");
    EXPECT_EQ(ReadFile(File("settings.json.corrupt.1")), "not json");
}

TEST_F(SettingsTest, CorruptFileAndCorruptBakAreBothKept) {
    WriteFile(File(), "{bad");
    WriteFile(File("settings.json.bak"), "{worse");
    Settings s(dir_);
    EXPECT_FALSE(s.Load());
    EXPECT_EQ(ReadFile(File("settings.json.corrupt")), "{bad");
    EXPECT_EQ(ReadFile(File("settings.json.bak.corrupt")), "{worse");
}

TEST_F(SettingsTest, MissingFileWithABakIsRestoredFromIt) {
    WriteFile(File("settings.json.bak"), R"({"UserInfo": "from bak"})");
    Settings s(dir_);
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.GetString("UserInfo"), "from bak");
}

TEST_F(SettingsTest, ValuesOfOtherTypesSurviveASave) {
    WriteFile(File(), R"({"flag": true, "list": [1, 2], "name": "x"})");
    Settings s(dir_);
    ASSERT_TRUE(s.Load());
    EXPECT_TRUE(s.HasKey("flag"));
    EXPECT_EQ(s.GetInt("flag", 4), 4);
    s.SetString("name", "y");
    ASSERT_TRUE(s.Save());
    auto doc = nlohmann::json::parse(ReadFile(File()));
    EXPECT_EQ(doc["flag"], true);
    EXPECT_EQ(doc["list"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(doc["name"], "y");
}

TEST_F(SettingsTest, SaveToAnUnwritableDirectoryFailsAndKeepsTheValues) {
    WriteFile(dir_ / "blocker", "a file where the data directory should be");
    Settings s(dir_ / "blocker" / "data");
    ASSERT_TRUE(s.Load());
    s.SetString("UserInfo", "precious");
    LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings: cannot save"));
    EXPECT_EQ(s.GetString("UserInfo"), "precious");
    EXPECT_TRUE(s.Dirty());
}

TEST_F(SettingsTest, SaveCreatesTheDataDirectory) {
    Settings s(dir_ / "a" / "b");
    s.SetInt("x", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(fs::exists(dir_ / "a" / "b" / "settings.json"));
}

TEST_F(SettingsTest, EmptyDataDirIsMemoryOnly) {
    Settings s{fs::path()};
    EXPECT_TRUE(s.Load());
    s.SetInt("x", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.GetInt("x"), 1);
}

TEST_F(SettingsTest, DefaultDataDirComesFromSdl) {
    // SDL follows XDG_DATA_HOME on Linux; point it at the temp dir so the test leaves nothing behind.
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    fs::path p = engine::DefaultDataDir();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(p.empty());
    EXPECT_NE(p.string().find("emberwake"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(p));
}

}  // namespace
