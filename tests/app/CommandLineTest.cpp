/*
 * Checks the command-line parser by feeding whole argument lists to ParseCommandLine and reading
 * its result. An empty error text means the list was accepted, and only then do the option values
 * matter. Most tests also look for their flag in the usage text, so the help and the parser change
 * together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Game::App::OfferPolicy;
using Game::App::ParseCommandLine;

struct AutoplayCase {
    std::vector<std::string> args;
    bool autoplay;
    OfferPolicy policy;
};

TEST(CommandLineAutoplay, TheBotsPolicyComesWithTheFlagAndFixedIsTheDefault) {
    // In the fifth row a bare --autoplay after --autoplay=random brings the policy back to Fixed:
    // a repeated flag starts from its default and keeps nothing of the earlier one.
    const AutoplayCase cases[] = {
        {{}, false, OfferPolicy::Fixed},
        {{"--autoplay"}, true, OfferPolicy::Fixed},
        {{"--autoplay=fixed"}, true, OfferPolicy::Fixed},
        {{"--autoplay=random"}, true, OfferPolicy::Random},
        {{"--autoplay=random", "--autoplay"}, true, OfferPolicy::Fixed},  // the last one counts
        {{"--headless", "--battle", "101", "--autoplay=random", "--seed", "7"}, true, OfferPolicy::Random},
    };
    for (const AutoplayCase& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // back() on an empty list is undefined, so the row without arguments gets its own label.
        const std::string line = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_TRUE(r.error.empty()) << line << ": " << r.error;
        EXPECT_EQ(r.options.autoplay, c.autoplay) << line;
        EXPECT_EQ(r.options.offerPolicy, c.policy) << line;
    }
}

TEST(CommandLineAutoplay, AnUnknownPolicyIsRefusedByName) {
    // An empty value, an unknown word and a wrong capital are all refused, so the match is exact
    // and case-sensitive. The message must offer the valid choices.
    for (const char* bad : {"--autoplay=", "--autoplay=greedy", "--autoplay=Random"}) {
        const auto r = ParseCommandLine({bad});
        EXPECT_NE(r.error.find("fixed or random"), std::string::npos) << bad << ": " << r.error;
    }
    EXPECT_NE(Game::App::Usage().find("--autoplay=fixed|random"), std::string::npos);
}

struct ScreenCase {
    std::vector<std::string> args;
    std::optional<bool> fullscreen;  // unset: the saved choice decides
    int width, height;
};

TEST(CommandLineScreen, AWindowSizeOrFullscreenOverridesTheSavedChoiceAndFullscreenWins) {
    // A size alone sets fullscreen to false rather than leaving it unset, so 900x900 also
    // overrides a saved fullscreen choice. With both flags, in either order, fullscreen is true
    // and the size is still stored, here 1920 by 1080. Without a size the options hold 1280 by
    // 720.
    const ScreenCase cases[] = {
        {{}, std::nullopt, 1280, 720},
        {{"--fullscreen"}, true, 1280, 720},
        {{"--window", "900x900"}, false, 900, 900},
        {{"--fullscreen", "--window", "1920x1080"}, true, 1920, 1080},
        {{"--window", "1920x1080", "--fullscreen"}, true, 1920, 1080},
        {{"--headless", "--frames", "5"}, std::nullopt, 1280, 720},
    };
    for (const ScreenCase& c : cases) {
        const auto r = ParseCommandLine(c.args);
        std::string line;
        // The label joins all arguments, because two rows end in the same --fullscreen.
        for (const auto& a : c.args)
            line += a + " ";
        EXPECT_TRUE(r.error.empty()) << line << ": " << r.error;
        EXPECT_EQ(r.options.fullscreen, c.fullscreen) << line;
        EXPECT_EQ(r.options.width, c.width) << line;
        EXPECT_EQ(r.options.height, c.height) << line;
    }
}

TEST(CommandLineHostScript, TheScriptPathReachesTheOptionsAndNeedsAValue) {
    auto r = ParseCommandLine({"--headless", "--host-script", "ads.txt"});
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.hostScript, "ads.txt");
    EXPECT_TRUE(ParseCommandLine({"--headless"}).options.hostScript.empty());
    // As the last argument the flag has nothing after it to take as its path.
    r = ParseCommandLine({"--host-script"});
    EXPECT_NE(r.error.find("needs a value"), std::string::npos) << r.error;
    EXPECT_NE(Game::App::Usage().find("--host-script"), std::string::npos);
}

TEST(CommandLineReport, TheReportGoesWithAnAutoplayBattleOnly) {
    auto r = ParseCommandLine({"--headless", "--autoplay", "--battle", "101:2002", "--report", "out.json"});
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.report, "out.json");
    // The first three rows lack --autoplay, --battle or both. The last two have both, so only the
    // missing or empty file name can cause the refusal.
    const std::vector<std::string> refused[] = {
        {"--headless", "--report", "out.json"},
        {"--headless", "--battle", "101", "--report", "out.json"},
        {"--headless", "--autoplay", "--report", "out.json"},
        {"--autoplay", "--battle", "101", "--report"},
        {"--autoplay", "--battle", "101", "--report", ""},
    };
    for (const auto& args : refused)
        EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args.size() << " arguments";
    EXPECT_NE(Game::App::Usage().find("--report FILE"), std::string::npos);
}

}  // namespace
