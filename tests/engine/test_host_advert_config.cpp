/*
 * Writes small host/advert.json files into a private content folder and checks what
 * AdvertTiming::Load makes of them. Good look entries come through unchanged. A bad one is dropped
 * with a single warning while its neighbours survive, so one mistake in the file does not cost the
 * whole look.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/host/AdvertTiming.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own with only host/advert.json in it.
class AdvertConfig : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string, and dir
        // may only be taken from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "advert-config-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "host");
    }
    void TearDown() override {
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    engine::AdvertTiming Load(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before it is read back. A second call in the same test replaces the file.
        std::ofstream(dir / "host" / "advert.json") << text;
        return engine::AdvertTiming::Load(dir);
    }
    fs::path dir;
    engine::LogCapture log;
};

TEST_F(AdvertConfig, TheLookNamesSlicedSpritesInsideTheContent) {
    const engine::AdvertTiming t = Load(R"({"countdownSeconds": 3, "look": {
        "panel": "UI/panel_frame", "panelBorder": 40, "ribbon": "UI/title_ribbon",
        "closeButton": "UI/btn_green", "skipButton": "UI/btn_grey", "buttonBorder": 30, "mark": "UI/ad_mark"}})");
    EXPECT_DOUBLE_EQ(t.countdownSeconds, 3.0);
    EXPECT_TRUE(t.look.Styled());
    EXPECT_EQ(t.look.panel, "UI/panel_frame");
    EXPECT_FLOAT_EQ(t.look.panelBorder, 40.f);
    EXPECT_EQ(t.look.ribbon, "UI/title_ribbon");
    EXPECT_EQ(t.look.closeButton, "UI/btn_green");
    EXPECT_EQ(t.look.skipButton, "UI/btn_grey");
    EXPECT_FLOAT_EQ(t.look.buttonBorder, 30.f);
    EXPECT_EQ(t.look.mark, "UI/ad_mark");
}

TEST_F(AdvertConfig, ABadLookEntryIsLeftOutAndTheRestStays) {
    struct Case {
        const char* look;
        const char* warning;
    };
    // Each case has one bad entry beside a good ribbon: paths that climb out of the content or are
    // absolute, a wrong type, a negative border. The bad value falls back to empty or 0 and the
    // ribbon must still arrive.
    const Case cases[] = {
        {R"({"panel": "../../etc/passwd", "ribbon": "UI/title_ribbon"})", "look 'panel' wants a sprite"},
        {R"({"panel": "/abs/panel", "ribbon": "UI/title_ribbon"})", "look 'panel' wants a sprite"},
        {R"({"panel": 7, "ribbon": "UI/title_ribbon"})", "look 'panel' wants a sprite"},
        {R"({"panelBorder": -1, "ribbon": "UI/title_ribbon"})", "look 'panelBorder' wants pixels"},
        {R"({"buttonBorder": "wide", "ribbon": "UI/title_ribbon"})", "look 'buttonBorder' wants pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        // Clears the warnings of the previous case, which may use the same words and would spoil
        // the count of one.
        log.Clear();
        const engine::AdvertTiming t = Load(std::string(R"({"look": )") + c.look + "}");
        EXPECT_TRUE(t.look.panel.empty());
        EXPECT_FLOAT_EQ(t.look.panelBorder, 0.f);
        EXPECT_EQ(t.look.ribbon, "UI/title_ribbon");
        EXPECT_EQ(log.Count(c.warning), 1);
    }
    // Not an object: a plain box, said once.
    log.Clear();
    EXPECT_FALSE(Load(R"({"look": []})").look.Styled());
    EXPECT_EQ(log.Count("'look' is not an object"), 1);
}

}  // namespace
