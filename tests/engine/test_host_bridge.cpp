/*
 * Checks the bridge through which the game calls named methods of its host. Call lets through a
 * fixed set of methods with fixed argument counts; accepted calls go to an outbox in memory and,
 * when the bridge is given a folder, to logs/host.jsonl as one JSON object per line. Refused calls
 * leave only an error in the log. The journal tests read the file back after the calls, and the
 * last ones cover the install id that can be added to each line and is kept in Settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InstallId.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace {

using engine::HostBridge;
using engine::HostCall;
using Args = std::vector<std::string>;

struct CallCase {
    const char* method;
    Args args;
    bool accepted;
};

class HostBridgeCalls : public ::testing::TestWithParam<CallCase> {};

// An accepted call must be the only outbox entry, unchanged. A refused one must leave the outbox
// empty and produce exactly one error line that names the method.
TEST_P(HostBridgeCalls, OnlyTheGamesMethodsWithTheirArgumentCountsReachTheOutbox) {
    const CallCase& c = GetParam();
    engine::LogCapture log;
    HostBridge bridge;
    EXPECT_EQ(bridge.Call(c.method, c.args), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(bridge.Outbox(), (std::vector<HostCall>{{c.method, c.args}}));
        EXPECT_EQ(log.Count("refused"), 0);
    } else {
        EXPECT_TRUE(bridge.Outbox().empty());
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_NE(lines[0].text.find(c.method), std::string::npos) << lines[0].text;
    }
}

// Names are matched exactly: "wxlogin", "WXLogin" and "startPay " with a trailing space are
// refused, though each is close to a real method. The other refusals have a known name with too
// many or too few arguments.
INSTANTIATE_TEST_SUITE_P(
    AllowList, HostBridgeCalls,
    ::testing::Values(CallCase{"gameCallback", {R"({"keyEvent":"click_ad"})"}, true},
                      CallCase{"startLogin", {}, true}, CallCase{"startPay", {"order"}, true},
                      CallCase{"WXlogin", {}, true}, CallCase{"WXShare", {"url", "title", "image"}, true},
                      CallCase{"gameCallback", {}, false}, CallCase{"gameCallback", {"a", "b"}, false},
                      CallCase{"startLogin", {"x"}, false}, CallCase{"startPay", {}, false},
                      CallCase{"WXShare", {"url", "title"}, false}, CallCase{"wxlogin", {}, false},
                      CallCase{"WXLogin", {}, false}, CallCase{"", {}, false},
                      CallCase{"startPay ", {"order"}, false}));

// Covers accepted calls, wrong argument counts and an unknown method, as each may write its own
// log line. For startPay even the size of the argument must stay out of the log.
TEST(HostBridge, NeverLogsWhatAPayRequestOrAnyArgumentHolds) {
    engine::LogCapture log;
    HostBridge bridge;
    bridge.Call("startPay", {"secret-order-17"});
    bridge.Call("startPay", {"secret-order-17", "more"});
    bridge.Call("gameCallback", {"secret-event"});
    bridge.Call("gameCallback", {"secret-event", "secret-two"});
    bridge.Call("nosuch", {"secret-x"});
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        if (line.text.find("startPay") != std::string::npos) {
            EXPECT_EQ(line.text.find("bytes"), std::string::npos) << line.text;
        }
    }
    // The refusal gives the counts, 2 against 1, which is enough to find the wrong call without
    // quoting what was passed.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "startPay with 2 argument(s); it takes 1"));
}

class HostBridgeJournal : public ::testing::Test {
  protected:
    std::filesystem::path dir = enginetest::MakeTempDir("host_bridge");
    ~HostBridgeJournal() override {
        // The error code keeps a failed removal from throwing, which in a destructor would end the
        // whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::vector<std::string> Lines() const {
        // If the file does not exist the stream fails to open and the result is simply empty.
        std::ifstream in(dir / "logs" / "host.jsonl", std::ios::binary);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
};

TEST_F(HostBridgeJournal, AcceptedCallsAreAppendedOneJsonObjectPerLineAsTheyHappen) {
    HostBridge bridge(dir);
    EXPECT_EQ(bridge.JournalPath(), dir / "logs" / "host.jsonl");
    bridge.Call("gameCallback", {"{\"a\":\"第一\\n\"}"});
    // Flushed per call: a reader sees it before the bridge goes away.
    ASSERT_EQ(Lines().size(), 1u);
    // Refused, so it must not be journalled: four calls leave three lines.
    bridge.Call("nosuch", {"x"});
    // The line break inside the argument has to be escaped in the file. Written raw it would split
    // the record in two, and the line count below would be wrong.
    bridge.Call("WXShare", {"u", "t\nline", "i"});
    bridge.Call("startLogin");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first, (nlohmann::json{{"method", "gameCallback"}, {"args", {"{\"a\":\"第一\\n\"}"}}}));
    // Compared as text because parsed JSON objects are equal whatever the order of their keys.
    EXPECT_EQ(lines[0].rfind("{\"method\":", 0), 0u) << "method first";
    EXPECT_EQ(nlohmann::json::parse(lines[1])["args"], (nlohmann::json{"u", "t\nline", "i"}));
    EXPECT_EQ(nlohmann::json::parse(lines[2]),
              (nlohmann::json{{"method", "startLogin"}, {"args", nlohmann::json::array()}}));
}

TEST_F(HostBridgeJournal, AppendsToAnEarlierRunsFileAndKeepsBrokenTextOnItsLine) {
    enginetest::WriteFile(dir / "logs" / "host.jsonl", "{\"method\":\"startLogin\",\"args\":[]}\n");
    HostBridge bridge(dir);
    // The byte 0xFF can never occur in UTF-8. It is replaced by U+FFFD, the bytes EF BF BD, so the
    // line stays valid JSON and the call is not lost.
    bridge.Call("gameCallback", {std::string("bad \xFF byte")});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["args"][0], "bad \xEF\xBF\xBD byte");
}

TEST_F(HostBridgeJournal, AnUnwritableFolderIsLoggedOnceAndCallsStillReachTheOutbox) {
    // A plain file named logs stands where the folder belongs, so the folder cannot be made and
    // the journal cannot be opened.
    enginetest::WriteFile(dir / "logs", "a file where the folder should be");
    engine::LogCapture log;
    HostBridge bridge(dir);
    EXPECT_TRUE(bridge.Call("startLogin"));
    EXPECT_TRUE(bridge.Call("WXlogin"));
    EXPECT_EQ(bridge.Outbox().size(), 2u);
    // Two calls but one message: the failure is not repeated for each call, and the outbox works
    // without the journal.
    EXPECT_EQ(log.Count("cannot open"), 1);
}

TEST_F(HostBridgeJournal, TheInstallIdIsAskedForOnceAndJoinsEveryLine) {
    HostBridge bridge(dir);
    int asked = 0;
    // The source is called for the id once, then the answer is reused for later lines. Without a
    // source the lines have no "install" key, as the exact comparison in the first journal test
    // shows.
    bridge.SetInstallIdSource([&asked] {
        ++asked;
        return std::string(32, 'a');
    });
    bridge.Call("startLogin");
    bridge.Call("gameCallback", {"{}"});
    EXPECT_EQ(asked, 1);
    for (const std::string& line : Lines())
        EXPECT_EQ(nlohmann::json::parse(line)["install"], std::string(32, 'a')) << line;
}

TEST_F(HostBridgeJournal, TheInstallIdIsMadeOnceKeptAcrossRunsAndReplacedWhenMalformed) {
    std::string first;
    {
        engine::Settings settings(dir);
        settings.Load();
        first = engine::InstallId::Get(settings);
        EXPECT_TRUE(engine::InstallId::IsValid(first)) << first;
        EXPECT_EQ(engine::InstallId::Get(settings), first);
    }
    engine::Settings again(dir);
    again.Load();
    EXPECT_EQ(engine::InstallId::Get(again), first) << "saved when made";
    EXPECT_NE(engine::InstallId::Generate(), first);

    // Among these are uppercase hex digits, a value that is too short and one with a letter
    // outside hex. A stored id that fails the check is not used; Get makes a new valid one in its
    // place.
    for (const char* bad :
         {"", "ABCDEF0123456789ABCDEF0123456789", "123", "g0000000000000000000000000000000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::InstallId::IsValid(bad));
        again.SetString(engine::InstallId::kSettingsKey, bad);
        const std::string made = engine::InstallId::Get(again);
        EXPECT_TRUE(engine::InstallId::IsValid(made));
    }
}

}  // namespace
