/*
 * Checks the start and loading screens of the booted game in each of the three languages: texts,
 * logo, draw order and the loading line. The table kTexts holds the expected wording and also
 * supplies the parameters, so each TEST_P runs once per row. Objects are found by scene path
 * through small helpers that tolerate missing ones, because the loading scene replaces the start
 * scene while a test runs. The forced language and the seed are static, so they are set before
 * booting and put back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/behaviours/LoadingBehaviour.h"
#include "app/behaviours/StartPanelBehaviour.h"
#include "core/GameEntry.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "progression/LanguageMgr.h"

namespace {

using Lang = Game::LanguageMgr::LanguageType;

struct Texts {
    Lang lang;
    const char* name;        // the game's name, row 13700
    const char* subtitle;    // row 13701
    const char* version;     // row 13702
    const char* start;       // row 10001
    const char* loading[3];  // rows 13703 (interface), 13704 (the main scene), 13705 (hand-over)
};

// The order matters: the language change test at the end picks its rows by index, 0 for CN, 1 for
// TC and 2 for EN.
const Texts kTexts[] = {
    {Lang::CN,
     "余烬苏醒",
     "守住余烬，直到黎明",
     "版本 0.1",
     "开始",
     {"正在载入界面……", "正在载入营地与余烬原野……", "正在唤醒英雄……"}},
    {Lang::TC,
     "餘燼甦醒",
     "守住餘燼，直到黎明",
     "版本 0.1",
     "開始",
     {"正在載入介面……", "正在載入營地與餘燼原野……", "正在喚醒英雄……"}},
    {Lang::EN,
     "Emberwake",
     "Guard the embers until dawn",
     "Version 0.1",
     "Start",
     {"Loading the interface…", "Loading the camp and the ember fields…", "Waking the hero…"}},
};

// gtest finds this overload by argument lookup and prints the parameter with it, so a failure
// shows the name and not the raw bytes of the struct.
void PrintTo(const Texts& t, std::ostream* os) {
    *os << t.name;
}

engine::SceneObject* Object(const std::string& path) {
    return engine::SceneObject::Find(path);
}

// A missing object or text component yields a marker with the path, so a failed comparison names
// what was not found and cannot be mistaken for an empty text.
std::string TextAt(const std::string& path) {
    engine::SceneObject* o = Object(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<missing " + path + ">";
}

// A missing object counts as hidden.
bool ShownAt(const std::string& path) {
    engine::SceneObject* o = Object(path);
    return o && o->ActiveInHierarchy();
}

// Where in the frame's UI draw list the graphics under `path` come, first and last.
struct Span {
    // Both stay -1 when nothing under the path was drawn.
    int first = -1;
    int last = -1;
};

// Climbs from each drawn graphic through its parents until it meets the root, so nested graphics
// count too. If the graphics under the path are items 4, 5 and 7, the span is 4 to 7; items of
// other objects in between do not split it. A missing root gives an empty span.
Span DrawSpan(const std::vector<engine::UiDrawItem>& list, const std::string& path) {
    Span s;
    engine::SceneObject* root = Object(path);
    for (int i = 0; root && i < static_cast<int>(list.size()); ++i) {
        for (const engine::SceneObject* o = &list[i].graphic->GetObject(); o; o = o->Parent())
            if (o == root) {
                if (s.first < 0)
                    s.first = i;
                s.last = i;
                // Leaves only the climb; the list is scanned to its end so that the last index is
                // found.
                break;
            }
    }
    return s;
}

// The real start scene on a headless engine, in a language chosen as by --lang.
class StartScreenTest : public ::testing::TestWithParam<Texts> {
  protected:
    void SetUp() override {
        // The earlier forced language is kept as an optional, so that having had none can be
        // restored as well.
        previous_ = Game::LanguageMgr::Forced();
        Game::GameEntry::SeedOverride = 7;
        // Language and seed must be in place before Boot, which builds the first screen. The fixed
        // seed makes each run repeat the same random choices.
        Game::LanguageMgr::ForceLanguage(GetParam().lang);
        ASSERT_TRUE(Game::App::Boot(h.GetEngine()));
        h.RunFrames(40);  // past the half second after which the start screen picks its language
    }
    void TearDown() override {
        Game::LanguageMgr::ForceLanguage(previous_);
        Game::GameEntry::SeedOverride.reset();
    }

    Game::StartPanelBehaviour* StartPanel() {
        engine::SceneObject* o = Object("Canvas/StartPanel");
        return o ? o->GetComponent<Game::StartPanelBehaviour>() : nullptr;
    }
    // Null before the loading scene has come and again once it has gone; the loading test relies
    // on both.
    Game::LoadingBehaviour* LoadingPanel() {
        engine::SceneObject* o = Object("Canvas/LoadingPanel");
        return o ? o->GetComponent<Game::LoadingBehaviour>() : nullptr;
    }

    engine::testing::Headless h;

  private:
    std::optional<Lang> previous_;
};

TEST_P(StartScreenTest, StartScreenReadsInTheLanguageWithOneLogo) {
    const Texts& t = GetParam();
    ASSERT_EQ(Game::LanguageMgr::NowType(), t.lang);
    // The two Chinese languages share one logo object, whose text differs between them.
    bool english = t.lang == Lang::EN;
    EXPECT_EQ(ShownAt("Canvas/StartPanel/LogoEN"), english);
    EXPECT_EQ(ShownAt("Canvas/StartPanel/LogoCN"), !english);
    EXPECT_EQ(TextAt(english ? "Canvas/StartPanel/LogoEN" : "Canvas/StartPanel/LogoCN"), t.name);
    EXPECT_EQ(TextAt("Canvas/StartPanel/Subtitle"), t.subtitle);
    EXPECT_EQ(TextAt("Canvas/StartPanel/Version/Label"), t.version);
    EXPECT_EQ(TextAt("Canvas/StartPanel/StartBtn/Label"), t.start);
}

TEST_P(StartScreenTest, LoadingScreenSaysWhatLoadsInTheLanguage) {
    const Texts& t = GetParam();
    StartPanel()->OnStartBtnClick();
    Game::LoadingBehaviour* loading = nullptr;
    // Runs frame by frame so that the loading panel is caught on the first frame it exists and no
    // early line is missed.
    for (int i = 0; i < 300 && !loading; ++i) {
        h.RunFrames(1);
        loading = LoadingPanel();
    }
    ASSERT_NE(loading, nullptr) << "the loading scene never came";
    h.RunFrames(1);  // its texts start with the scene's first frame
    EXPECT_EQ(TextAt("Canvas/LoadingPanel/Title"), t.name);
    // The line follows the load: the interface first, then the main scene, then the hand-over.
    std::vector<std::string> lines;
    std::string percentAtHalf;
    // The loop ends when the panel has gone. The loading pointer is read only while the panel can
    // still be found, as it belongs to that scene.
    for (int i = 0; i < 600 && LoadingPanel(); ++i) {
        std::string line = TextAt("Canvas/LoadingPanel/LoadingLine");
        // Only changes are recorded: a line that stays for twenty frames is one entry, while a
        // return to an earlier line would add a further entry and fail the comparison.
        if (!line.empty() && (lines.empty() || lines.back() != line))
            lines.push_back(line);
        // The text stays empty unless some frame shows exactly 50, so the test also requires the
        // progress to stop at that value on the way.
        if (loading->Value() == 50)
            percentAtHalf = TextAt("Canvas/LoadingPanel/Percent");
        h.RunFrames(1);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{t.loading[0], t.loading[1], t.loading[2]}));
    EXPECT_EQ(percentAtHalf, "50%");
}

TEST_P(StartScreenTest, EmbersDrawBehindTheTitleAndTheVersion) {
    ASSERT_NE(StartPanel(), nullptr);
    // Guards the order checks below against a screen with hardly any embers.
    EXPECT_GT(StartPanel()->Embers().Count(), 10u);
    // The list is in drawing order, so a higher index is painted over a lower one.
    auto list = engine::UiSystem::CollectDrawList();
    Span embers = DrawSpan(list, "Canvas/StartPanel/Embers");
    Span backdrop = DrawSpan(list, "Canvas/StartPanel/Backdrop");
    ASSERT_GE(embers.first, 0) << "no embers drawn";
    EXPECT_LT(backdrop.last, embers.first) << "the backdrop hides the embers";
    for (const char* over :
         {"Canvas/StartPanel/TitlePlate", "Canvas/StartPanel/LogoEN", "Canvas/StartPanel/LogoCN",
          "Canvas/StartPanel/Subtitle", "Canvas/StartPanel/StartBtn", "Canvas/StartPanel/Version"}) {
        SCOPED_TRACE(over);
        Span s = DrawSpan(list, over);
        if (s.first >= 0) {  // the logo of the other language is hidden
            // The first graphic of the title part must come after the last ember, so that no ember
            // can cross it.
            EXPECT_GT(s.first, embers.last);
        }
    }
    // They drift, and still draw in the same place in the list.
    engine::SceneObject* ember = Object("Canvas/StartPanel/Embers")->Children().front().get();
    engine::Rect before = list[embers.first].screenRect;
    h.RunFrames(30);
    auto later = engine::UiSystem::CollectDrawList();
    EXPECT_EQ(&later[DrawSpan(later, "Canvas/StartPanel/Embers").first].graphic->GetObject(), ember);
    EXPECT_LT(later[DrawSpan(later, "Canvas/StartPanel/Embers").first].screenRect.y, before.y);
}

// The returned names become the suffix of each test and must be unique, with only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, StartScreenTest, ::testing::ValuesIn(kTexts), [](const auto& info) {
    switch (info.param.lang) {
        case Lang::CN:
            return std::string("CN");
        case Lang::TC:
            return std::string("TC");
        default:
            return std::string("EN");
    }
});

// A language chosen in the settings while the start screen is up re-reads every text and swaps the
// logo at once, without a frame in between.
TEST(StartScreenLanguage, ChangeWhileTheStartScreenIsUpAppliesAtOnce) {
    std::optional<Lang> previous = Game::LanguageMgr::Forced();
    Game::GameEntry::SeedOverride = 7;
    Game::LanguageMgr::ForceLanguage(Lang::CN);
    {
        // The scope takes the engine down before the language and seed are restored.
        engine::testing::Headless h;
        ASSERT_TRUE(Game::App::Boot(h.GetEngine()));
        h.RunFrames(2);
        // Before the half second is up one logo shows, not the two over each other.
        EXPECT_NE(ShownAt("Canvas/StartPanel/LogoEN"), ShownAt("Canvas/StartPanel/LogoCN"));
        h.RunFrames(40);
        ASSERT_EQ(TextAt("Canvas/StartPanel/LogoCN"), "余烬苏醒");
        // From CN this goes to EN, then TC, then CN again: the first two steps swap the logo,
        // while the last keeps it and changes only the wording. No frame is run between the change
        // and the checks.
        for (const Texts& t : {kTexts[2], kTexts[1], kTexts[0]}) {
            SCOPED_TRACE(t.name);
            Game::LanguageMgr::ChangeType(t.lang);
            bool english = t.lang == Lang::EN;
            EXPECT_EQ(ShownAt("Canvas/StartPanel/LogoEN"), english);
            EXPECT_EQ(ShownAt("Canvas/StartPanel/LogoCN"), !english);
            EXPECT_EQ(TextAt(english ? "Canvas/StartPanel/LogoEN" : "Canvas/StartPanel/LogoCN"), t.name);
            EXPECT_EQ(TextAt("Canvas/StartPanel/Subtitle"), t.subtitle);
            EXPECT_EQ(TextAt("Canvas/StartPanel/Version/Label"), t.version);
            EXPECT_EQ(TextAt("Canvas/StartPanel/StartBtn/Label"), t.start);
        }
    }
    Game::LanguageMgr::ForceLanguage(previous);
    Game::GameEntry::SeedOverride.reset();
}

}  // namespace
