/*
 * Checks how a text script of advert outcomes is parsed and when the engine's host plays one.
 * Parse queues one outcome per good line, keeps a default apart from the queue, and warns about
 * each bad line by number. The engine tests pass a script path through the configuration and look
 * at ScriptedAdverts, which is null when the host's adverts are simulated instead. Scripts and
 * engine data live in a temporary folder that goes away with the fixture.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/host/Host.h"
#include "engine/host/HostScript.h"
#include "engine/host/ScriptedAdProvider.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"

namespace {

using engine::AdOutcome;
using engine::HostScript;

struct ScriptCase {
    const char* name;
    const char* text;
    std::deque<AdOutcome> outcomes;
    AdOutcome defaultOutcome;
    std::vector<const char*> badLines;  // "<line>: '<text>'" fragments of the warnings
};

class HostScriptParse : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(HostScriptParse, ReadsOutcomesAndTheDefaultAndSkipsBadLinesByNumber) {
    const ScriptCase& c = GetParam();
    engine::LogCapture log;
    HostScript script = HostScript::Parse(c.text, "run.txt");
    EXPECT_EQ(script.outcomes, c.outcomes);
    EXPECT_EQ(script.defaultOutcome, c.defaultOutcome);
    // The count rules out warnings for good lines, and the loop below then checks that each bad
    // line was named with its number and text.
    EXPECT_EQ(log.Count("line skipped"), static_cast<int>(c.badLines.size()));
    for (const char* bad : c.badLines)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("host: run.txt:") + bad)) << bad;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HostScriptParse,
    ::testing::Values(
        ScriptCase{"empty", "", {}, AdOutcome::Completed, {}},
        ScriptCase{"every outcome",
                   "completed\nskipped\nno fill\nnot ready\n",
                   {AdOutcome::Completed, AdOutcome::Skipped, AdOutcome::NoFill, AdOutcome::NotReady},
                   AdOutcome::Completed,
                   {}},
        ScriptCase{"comments, blanks, spaces and CRLF",
                   "# revive, then double\r\n\r\n  skipped  \r\n\tcompleted # the second\r\n   \n#no fill\n",
                   {AdOutcome::Skipped, AdOutcome::Completed},
                   AdOutcome::Completed,
                   {}},
        ScriptCase{"default anywhere, last one wins",
                   "default: skipped\nnot ready\ndefault:no fill\n",
                   {AdOutcome::NotReady},
                   AdOutcome::NoFill,
                   {}},
        ScriptCase{"bad lines skipped with their numbers",
                   "completed\nComplete\n\nno  fill\ndefault: maybe\ndefault skipped\nskipped\ndefault:\n",
                   {AdOutcome::Completed, AdOutcome::Skipped},
                   AdOutcome::Completed,
                   {"2: 'Complete'", "4: 'no  fill'", "5: 'default: maybe'", "6: 'default skipped'",
                    "8: 'default:'"}},
        ScriptCase{"no newline at the end", "not ready", {AdOutcome::NotReady}, AdOutcome::Completed, {}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest takes only letters, digits and underscores in parameter names, so "no newline
        // at the end" becomes "no_newline_at_the_end". The cast is needed because isalnum is
        // undefined for negative char values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

class HostScriptFile : public ::testing::Test {
  protected:
    std::filesystem::path dir = enginetest::MakeTempDir("host_script");
    ~HostScriptFile() override {
        std::error_code ec;
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the test program.
        std::filesystem::remove_all(dir, ec);
    }
};

TEST_F(HostScriptFile, AMissingFileIsLoggedAndEveryAdvertCompletes) {
    engine::LogCapture log;
    // A failed load still returns a usable script: an empty queue with Completed as the default.
    HostScript script = HostScript::Load(dir / "nothing.txt");
    EXPECT_TRUE(script.outcomes.empty());
    EXPECT_EQ(script.defaultOutcome, AdOutcome::Completed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read the host script"));
}

TEST_F(HostScriptFile, TheEnginesHostPlaysTheScriptItWasGiven) {
    enginetest::WriteFile(dir / "ads.txt", "no fill\nskipped\ndefault: not ready\n");
    engine::EngineConfig config;
    config.contentDir = EMBERWAKE_SOURCE_CONTENT_DIR;
    config.dataDir = dir / "data";
    config.hostScript = dir / "ads.txt";
    for (bool headless : {true, false}) {
        config.headless = headless;  // a script wins over the window's simulator
        engine::Engine engine(config, nullptr);
        auto* scripted = engine.GetHost().ScriptedAdverts();
        ASSERT_NE(scripted, nullptr);
        // The file has three lines, but the default line is not queued, which leaves two.
        EXPECT_EQ(scripted->Queued(), 2u);
    }
}

TEST_F(HostScriptFile, WithoutAScriptAHeadlessEngineScriptsAndAWindowEngineSimulates) {
    engine::EngineConfig config;
    config.contentDir = EMBERWAKE_SOURCE_CONTENT_DIR;
    config.dataDir = dir / "data";
    {
        engine::Engine engine(config, nullptr);
        EXPECT_NE(engine.GetHost().ScriptedAdverts(), nullptr);
    }
    config.headless = false;
    {
        engine::Engine engine(config, nullptr);
        EXPECT_EQ(engine.GetHost().ScriptedAdverts(), nullptr);
    }
    // A bot at the window's controls cannot close the simulator: its adverts are scripted, and complete.
    config.scriptedAdverts = true;
    engine::Engine engine(config, nullptr);
    auto* scripted = engine.GetHost().ScriptedAdverts();
    ASSERT_NE(scripted, nullptr);
    // Nothing is queued without a script file, so the default outcome alone decides each advert.
    EXPECT_EQ(scripted->Queued(), 0u);
}

TEST_F(HostScriptFile, RunAppHandsTheScriptAndTheDataFolderToTheHost) {
    enginetest::WriteFile(dir / "ads.txt", "skipped\n");
    engine::AppConfig config;
    config.headless = true;
    config.frames = 1;
    config.contentDir = EMBERWAKE_SOURCE_CONTENT_DIR;
    config.dataDir = dir / "data";
    config.hostScript = dir / "ads.txt";
    size_t queued = 0;
    int code = engine::RunApp(config, [&](engine::Engine& engine) {
        auto* scripted = engine.GetHost().ScriptedAdverts();
        // The null check turns adverts that are not scripted into a failed count below instead of
        // a crash inside the callback.
        queued = scripted ? scripted->Queued() : 0;
        return engine.GetHost().Bridge().Call("startLogin");
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(queued, 1u);
    // The log lies under the configured data folder, which shows that RunApp passed dataDir on to
    // the host.
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "logs" / "host.jsonl"));
}

}  // namespace
