/*
 * Exercises the key-value settings store against real files in a temp folder: typed reads and
 * writes, saving with a backup, and recovery from damaged or unreadable files. A load takes
 * settings.json, falls back to settings.json.bak, and moves corrupt files aside under a .corrupt
 * name instead of deleting them. Most checks save with one Settings object and read back with a
 * fresh one, or compare the bytes on disk. The table of bad files at the end runs one common
 * sequence of load, two saves and reload over many kinds of damage.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Reads in binary so comparisons are byte for byte. An empty file and one that cannot be opened
// both give an empty string.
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
        ::chmod(dir_.c_str(), 0755);  // a case may have made it read-only
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File(const char* name = "settings.json") const { return dir_ / name; }
    fs::path dir_;
};

// A first run is no fault: Load succeeds, reads give the caller's defaults, and nothing is logged.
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
        // 1 << 40 is 1099511627776, far above the int maximum of 2147483647, so the value needs
        // the 64-bit path all the way to disk and back.
        s.SetInt64("Big", 1LL << 40);
        s.SetFloat("Volume", 0.1f);
        // One third has no finite decimal form, so the exact comparison after the reload shows
        // that enough digits are written.
        s.SetFloat("Third", 1.f / 3.f);
        s.SetInt("Negative", -7);
        EXPECT_TRUE(s.Dirty());
        ASSERT_TRUE(s.Save());
        EXPECT_FALSE(s.Dirty());
    }
    // A second object after the first one's scope has ended, so the values can come only from the
    // file.
    Settings s(dir_);
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.GetString("UserInfo"), profile);
    EXPECT_EQ(s.GetInt("LastLoginOutTime"), 1767225600);
    EXPECT_EQ(s.GetInt64("Big"), 1LL << 40);
    // An integer too large for int gives the caller's default instead of a truncated number.
    EXPECT_EQ(s.GetInt("Big", 9), 9);  // does not fit an int
    EXPECT_EQ(s.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(s.GetFloat("Third"), 1.f / 3.f);
    EXPECT_EQ(s.GetInt("Negative"), -7);
    // Widened to double, 0.1f would print as 0.10000000149011612. The file has to hold the
    // shortest text that reads back as the same float.
    EXPECT_NE(ReadFile(File()).find("\"Volume\":0.1"), std::string::npos);  // compact, shortest text
    EXPECT_EQ(s.Keys().size(), 6u);
}

// The one conversion on read is from integer to float: 3 reads as 3.0. The string "12" is not
// parsed and 2.5 is not cut to 2; both give the default.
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
    // Deleting an absent key does nothing and leaves the others alone.
    s.DeleteKey("missing");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    // An emptied store is written out too, so deleted keys don't come back on the next load.
    ASSERT_TRUE(s.Save());
    Settings again(dir_);
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.Keys().empty());
}

// The backup stays one save behind: after "first", "second" and "third" the live file holds
// "third" and the .bak holds "second".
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
    // The temporary file must not be left behind once a save has succeeded.
    EXPECT_FALSE(fs::exists(File("settings.json.tmp")));

    std::string second = ReadFile(File());
    s.SetString("UserInfo", "third");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadFile(File("settings.json.bak")), second);
    // The .bak is a file of its own, not the live one.
    EXPECT_NE(ReadFile(File()), ReadFile(File("settings.json.bak")));
}

// The damaged file is moved to .corrupt and the values come from the .bak, which is one save
// older: "good" instead of "newer". Load still returns true because usable settings were found.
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
    // With the live name free, the next save finds no previous file to turn into the .bak, so the
    // damaged bytes can't replace the good backup.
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
    // False means that settings existed but none could be read, unlike a missing file, where Load
    // returns true.
    EXPECT_FALSE(s.Load());
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is corrupt: the top level is not a JSON object"));
    EXPECT_EQ(ReadFile(File("settings.json.corrupt")), "[1, 2, 3]");

    // A second corrupt file never overwrites the first one kept aside.
    WriteFile(File(), "not json");
    Settings t(dir_);
    EXPECT_FALSE(t.Load());
    EXPECT_EQ(ReadFile(File("settings.json.corrupt")), "[1, 2, 3]");
    // The name .corrupt is taken, so a number is appended.
    EXPECT_EQ(ReadFile(File("settings.json.corrupt.1")), "not json");
}

TEST_F(SettingsTest, CorruptFileAndCorruptBakAreBothKept) {
    WriteFile(File(), "{bad");
    WriteFile(File("settings.json.bak"), "{worse");
    Settings s(dir_);
    EXPECT_FALSE(s.Load());
    EXPECT_EQ(ReadFile(File("settings.json.corrupt")), "{bad");
    // The backup is set aside under its own name, so the two damaged files don't collide.
    EXPECT_EQ(ReadFile(File("settings.json.bak.corrupt")), "{worse");
}

// The backup alone is enough for a successful load.
TEST_F(SettingsTest, MissingFileWithABakIsRestoredFromIt) {
    WriteFile(File("settings.json.bak"), R"({"UserInfo": "from bak"})");
    Settings s(dir_);
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.GetString("UserInfo"), "from bak");
}

// A key of an unsupported type counts as present, but a typed read gives the default. Its value is
// carried along unchanged and written back when another key is saved.
TEST_F(SettingsTest, ValuesOfOtherTypesSurviveASave) {
    WriteFile(File(), R"({"flag": true, "list": [1, 2], "name": "x"})");
    Settings s(dir_);
    ASSERT_TRUE(s.Load());
    EXPECT_TRUE(s.HasKey("flag"));
    EXPECT_EQ(s.GetInt("flag", 4), 4);
    s.SetString("name", "y");
    ASSERT_TRUE(s.Save());
    // Parsed instead of compared as text, so key order and spacing don't matter.
    auto doc = nlohmann::json::parse(ReadFile(File()));
    EXPECT_EQ(doc["flag"], true);
    EXPECT_EQ(doc["list"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(doc["name"], "y");
}

TEST_F(SettingsTest, SaveToAnUnwritableDirectoryFailsAndKeepsTheValues) {
    // A plain file where a parent folder is needed makes creating the data folder impossible, even
    // for root.
    WriteFile(dir_ / "blocker", "a file where the data directory should be");
    Settings s(dir_ / "blocker" / "data");
    ASSERT_TRUE(s.Load());
    s.SetString("UserInfo", "precious");
    LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings: cannot save"));
    EXPECT_EQ(s.GetString("UserInfo"), "precious");
    // Stays dirty after the failure, so the unsaved change is still known and a later Save can try
    // again.
    EXPECT_TRUE(s.Dirty());
}

TEST_F(SettingsTest, SaveCreatesTheDataDirectory) {
    // Neither level exists yet, so Save has to create both.
    Settings s(dir_ / "a" / "b");
    s.SetInt("x", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(fs::exists(dir_ / "a" / "b" / "settings.json"));
}

TEST_F(SettingsTest, EmptyDataDirIsMemoryOnly) {
    // Braces are needed: with round brackets this line would declare a function. Without a folder
    // Load succeeds, Save returns false, and values live in memory.
    Settings s{fs::path()};
    EXPECT_TRUE(s.Load());
    s.SetInt("x", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.GetInt("x"), 1);
}

TEST_F(SettingsTest, DefaultDataDirComesFromSdl) {
    // SDL follows XDG_DATA_HOME on Linux; point it at the temp dir so the test leaves nothing behind.
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer hold the old value once setenv has
    // run. An unset variable is told apart by the null pointer, not by the empty copy.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    fs::path p = engine::DefaultDataDir();
    // The environment is put back before the checks, so later tests see the old value whatever the
    // outcome here.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(p.empty());
    EXPECT_NE(p.string().find("emberwake"), std::string::npos);
    // The call also creates the folder, so the caller gets one that exists.
    EXPECT_TRUE(fs::is_directory(p));
}

// What a hostile or unlucky disk can hold. Each case: the files before Load, what Load gives, the log
// lines it must write, and the files that must survive untouched through Load and two Saves.
struct BadFiles {
    const char* what;
    // Runs on a freshly made folder, before the Settings object is built.
    std::function<void(const fs::path& dir)> setup;
    // The expected result of Load, which is also true when the values came from the .bak.
    bool loads;
    std::string userInfo;  // after Load
    std::vector<std::string> logged;
    // The expected result of both Saves.
    bool saves;
    std::vector<std::pair<std::string, std::string>> kept;  // file → exact bytes, through the Saves
    bool readOnly = false;    // Save refuses on purpose, rather than failing to write
    uintmax_t asideSize = 0;  // the size of settings.json.corrupt, for a file too large to compare
};

// The good backup and the good live file hold different values, so the value read tells which of
// them was used.
const std::string kGoodBak = R"({"UserInfo":"good"})";
const std::string kGoodMain = R"({"UserInfo":"mine"})";
// Brackets are balanced, so the text is well-formed JSON and is refused for its depth alone.
const std::string kDeep = "{\"UserInfo\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
// A profile is JSON text inside a string: its brackets, and escaped quotes among them, are not nesting.
const std::string kBracketsValue = std::string(200, '[') + "\"" + std::string(200, '{');
// The JSON text whose decoded value is kBracketsValue: the backslash and quote written here become
// a plain quote. Each run of 200 brackets exceeds the limit of 64 levels, so counting brackets
// inside strings would refuse a good file.
const std::string kBracketsInAString =
    "{\"UserInfo\":\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"}";
// The length is given because the bytes include a zero, where a plain C string would end.
const std::string kJunk("\x89PNG\r\n\x1A\n\0\xFF\xFE{\"", 13);

void Put(const fs::path& dir, const std::string& name, const std::string& text) {
    WriteFile(dir / name, text);
}

// Captures the text by value, since the returned function runs after the parameter is gone.
std::function<void(const fs::path&)> MainAndGoodBak(std::string main) {
    return [main](const fs::path& dir) {
        Put(dir, "settings.json", main);
        Put(dir, "settings.json.bak", kGoodBak);
    };
}

// A settings.json that exists but cannot be read, as root too: a directory in its place.
void UnreadableMain(const fs::path& dir) {
    // The file inside also lets the test check that the directory was left as it was.
    Put(dir / "settings.json", "inside", "kept");
}

// Root writes through permissions, so writes are also blocked by a directory where the temp file goes.
void ReadOnlyFolder(const fs::path& dir) {
    // The files are written first and the permissions changed last, since a folder with mode 0555
    // refuses new files to ordinary users.
    Put(dir, "settings.json", kGoodMain);
    Put(dir, "settings.json.bak", kGoodBak);
    Put(dir / "settings.json.tmp", "inside", "x");
    ::chmod(dir.c_str(), 0555);
}

std::vector<BadFiles> BadFileCases() {
    // Shorthand for the usual expectation: the damaged bytes survive unchanged under the .corrupt
    // name.
    auto corrupt = [](std::string bytes) {
        return std::vector<std::pair<std::string, std::string>>{{"settings.json.corrupt", std::move(bytes)}};
    };
    // Fields are filled by position. The last two keep their defaults when left out, so the 50 MB
    // case has to spell out false for readOnly in order to reach asideSize.
    return {
        {"empty",
         MainAndGoodBak(""),
         true,
         "good",
         {"is corrupt: parse error at byte 1", "restored from"},
         true,
         corrupt("")},
        {"half written",
         MainAndGoodBak(R"({"UserInfo": "newer", "Coin": 1)"),
         true,
         "good",
         {"is corrupt: parse error at byte"},
         true,
         corrupt(R"({"UserInfo": "newer", "Coin": 1)")},
        {"binary junk",
         MainAndGoodBak(kJunk),
         true,
         "good",
         {"is corrupt: parse error at byte"},
         true,
         corrupt(kJunk)},
        {"array at the top",
         MainAndGoodBak("[\"UserInfo\", 1]"),
         true,
         "good",
         {"is corrupt: the top level is not a JSON object"},
         true,
         corrupt("[\"UserInfo\", 1]")},
        {"number overflow",
         MainAndGoodBak(R"({"a": 1e400})"),
         true,
         "good",
         {"is corrupt: number overflow parsing '1e400'"},
         true,
         corrupt(R"({"a": 1e400})")},
        {"nested 100,000 deep",
         MainAndGoodBak(kDeep),
         true,
         "good",
         {"is corrupt: nested deeper than 64 levels"},
         true,
         corrupt(kDeep)},
        {"50 MB",
         [](const fs::path& dir) {
             // Begins like a valid object; resize_file then extends it with zero bytes to 50 <<
             // 20, or 52428800. That is over the 8 MB limit, so it is refused by size without
             // being read, and the test compares its size instead of its bytes.
             Put(dir, "settings.json", "{\"UserInfo\": \"");
             fs::resize_file(dir / "settings.json", 50u << 20);  // sparse: cheap to make
             Put(dir, "settings.json.bak", kGoodBak);
         },
         true,
         "good",
         {"is corrupt: larger than 8 MB (52428800 bytes); not read"},
         true,
         {},
         false,
         50u << 20},
        {"brackets inside a string are not nesting",
         [](const fs::path& dir) { Put(dir, "settings.json", kBracketsInAString); },
         true,
         kBracketsValue,
         {},
         true,
         {}},
        {"a value that is an object",
         MainAndGoodBak(R"({"UserInfo":"mine","Odd":{"a":[1]}})"),
         true,
         "mine",
         {"not strings or numbers are kept as they are: Odd (an object)"},
         true,
         {}},
        {"corrupt file and corrupt bak",
         [](const fs::path& dir) {
             // With neither file usable, Load fails and the store starts empty. Saving still
             // works, because both names are free once the files are moved aside.
             Put(dir, "settings.json", "{bad");
             Put(dir, "settings.json.bak", "{worse");
         },
         false,
         "",
         {"no readable settings"},
         true,
         {{"settings.json.corrupt", "{bad"}, {"settings.json.bak.corrupt", "{worse"}}},
        {"unreadable file, good bak",
         [](const fs::path& dir) {
             // The backup supplies the values, but the live path can't be read or moved aside, so
             // the store turns read-only and both files must stay untouched.
             UnreadableMain(dir);
             Put(dir, "settings.json.bak", kGoodBak);
         },
         true,
         "good",
         {"exists but cannot be read: it is a directory", "running on a copy in memory"},
         false,
         {{"settings.json/inside", "kept"}, {"settings.json.bak", kGoodBak}},
         true},
        {"unreadable file, no bak",
         UnreadableMain,
         false,
         "",
         {"is left untouched"},
         false,
         {{"settings.json/inside", "kept"}},
         true},
        {"read-only data folder",
         ReadOnlyFolder,
         true,
         "mine",
         {"settings: cannot save"},
         false,
         {{"settings.json", kGoodMain}, {"settings.json.bak", kGoodBak}}},
    };
}

bool Printable(const std::string& line) {
    // The loop variable is unsigned so that bytes from 0x80 up compare as large values, not
    // negative ones. What passes is 0x20 to 0x7E; tabs and line breaks fail too, so file contents
    // can't garble a log line.
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7F || c >= 0x80)
            return false;
    return true;
}

TEST_F(SettingsTest, BadFilesLoadWhatTheyCanAndLoseNothingGood) {
    for (const BadFiles& c : BadFileCases()) {
        SCOPED_TRACE(c.what);
        // Replaces the folder between cases by calling the fixture's own steps. The pairs stay
        // balanced: gtest's SetUp is matched by the first TearDown here, and the last SetUp by
        // gtest's TearDown.
        TearDown();
        SetUp();
        c.setup(dir_);
        LogCapture log;
        Settings s(dir_);
        EXPECT_EQ(s.Load(), c.loads);
        EXPECT_EQ(s.GetString("UserInfo"), c.userInfo);

        // The game plays on: values change in memory and are saved twice (or refused twice).
        s.SetString("Coin", "12");
        // Two saves are needed: after the first one there is a live file again, and the second
        // turns it into the .bak. Files set aside must survive that rotation as well.
        EXPECT_EQ(s.Save(), c.saves);
        s.SetString("Coin", "13");
        EXPECT_EQ(s.Save(), c.saves);
        EXPECT_EQ(s.GetString("Coin"), "13");
        EXPECT_EQ(s.GetString("UserInfo"), c.userInfo);
        // Separates a store that refuses to save from one that tries and fails. The read-only
        // folder case fails both saves, yet ReadOnly stays false.
        EXPECT_EQ(s.ReadOnly(), c.readOnly);
        for (const std::string& fragment : c.logged)
            EXPECT_TRUE(log.Contains(fragment)) << fragment;
        for (const auto& line : log.Lines())
            EXPECT_TRUE(Printable(line.text)) << line.text;
        if (s.ReadOnly()) {
            // Two refused saves give one log line, so a game that saves often doesn't flood the
            // log.
            EXPECT_EQ(log.Count("not saving"), 1);
        }
        for (const auto& [name, bytes] : c.kept)
            EXPECT_EQ(ReadFile(dir_ / name), bytes) << name;
        if (c.asideSize > 0) {
            EXPECT_EQ(fs::file_size(File("settings.json.corrupt")), c.asideSize);
        }

        if (c.saves) {
            Settings again(dir_);
            // Succeeds even where the first Load failed, since the saves have put a valid file in
            // place by now.
            EXPECT_TRUE(again.Load());
            EXPECT_EQ(again.Keys(), s.Keys());  // values of other types too
            EXPECT_EQ(again.GetString("UserInfo"), c.userInfo);
            EXPECT_EQ(again.GetString("Coin"), "13");
        }
    }
}

}  // namespace
