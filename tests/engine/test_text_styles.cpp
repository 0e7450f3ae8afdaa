/*
 * Tests named text styles: the shipped set, loading a style file, and what a style does to a Text
 * when it is drawn. The style library is static, so the fixture resets it around each test and one
 * test can load its own file without disturbing the next. Find returns null for a name it does not
 * know. StyleFor combines the chosen material with the Text's own fields and a scale into the
 * style used for rendering.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextStyle.h"

namespace {

using engine::TextStyleLibrary;

// Members are built before the constructor body and destroyed after the destructor body, so both
// resets run while the headless engine in h is alive.
class TextStyles : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    TextStyles() { TextStyleLibrary::Reset(); }
    ~TextStyles() override { TextStyleLibrary::Reset(); }
};

TEST_F(TextStyles, EveryFontTypeHasItsShippedStyle) {
    for (const char* type : {"Start", "Yellow", "Title", "Green", "White", "Fail", "FailOutline",
                             "StartBlack", "BlueGradient", "GreenGradient"}) {
        auto style = TextStyleLibrary::Find(std::string("TC SDF Material_") + type);
        ASSERT_NE(style, nullptr) << type;
        EXPECT_EQ(style->name, std::string("TC SDF Material_") + type);
    }
    // The ten types listed above are the whole set, so adding a shipped style means changing this
    // count along with the list.
    EXPECT_EQ(TextStyleLibrary::Names().size(), 10u);
    EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, "text style"));
    // The gradient styles are the ones whose name says so.
    EXPECT_TRUE(TextStyleLibrary::Find("TC SDF Material_BlueGradient")->gradient);
    EXPECT_TRUE(TextStyleLibrary::Find("TC SDF Material_GreenGradient")->gradient);
    EXPECT_GT(TextStyleLibrary::Find("TC SDF Material_FailOutline")->outlineWidth, 0);
    EXPECT_EQ(TextStyleLibrary::Find("TC SDF Material_Fail")->outlineWidth, 0);
}

TEST_F(TextStyles, UnknownNameIsNoneAndLoggedOnce) {
    EXPECT_EQ(TextStyleLibrary::Find("TC SDF Material_Purple"), nullptr);
    EXPECT_EQ(TextStyleLibrary::Find("TC SDF Material_Purple"), nullptr);
    // The second lookup fails like the first but stays quiet, so a lookup repeated each frame
    // cannot flood the log.
    EXPECT_EQ(h.log.Count("TC SDF Material_Purple"), 1);
    EXPECT_EQ(TextStyleLibrary::Find(""), nullptr);
}

TEST_F(TextStyles, BrokenFilesAndEntriesAreLoggedAndSkipped) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("emberwake-styles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* body;
        bool loads;
        size_t styles;
        // Words to look for in the logged errors; an empty string skips that check.
        const char* logged;
    };
    // The first two bodies fail as a whole. In the third the nameless entry is dropped and the
    // repeated A is logged, leaving one style, and the load still succeeds. The case with B has to
    // stay last, because B is looked up after the loop.
    for (Case c : {Case{"not json", false, 0, "styles"},
                   {R"({"styles": 3})", false, 0, "styles"},
                   {R"({"styles": [{"face": "#FFFFFF"}, {"name": "A", "face": "red"}, {"name": "A"}]})", true,
                    1, "defined twice"},
                   {R"({"styles": [{"name": "B", "gradient": {"top": "#FFFFFF"}}]})", true, 1, ""}}) {
        h.log.Clear();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(dir / "s.json") << c.body;
        EXPECT_EQ(TextStyleLibrary::Load(dir / "s.json"), c.loads) << c.body;
        EXPECT_EQ(TextStyleLibrary::Names().size(), c.styles) << c.body;
        if (*c.logged) {
            EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, c.logged)) << c.body;
        }
    }
    // Half a gradient is no gradient.
    EXPECT_FALSE(TextStyleLibrary::Find("B")->gradient);
    EXPECT_FALSE(TextStyleLibrary::Load(dir / "none.json"));
    std::error_code ec;
    // The overload with an error code does not throw, so a failed cleanup does not fail the test.
    std::filesystem::remove_all(dir, ec);
}

TEST_F(TextStyles, AMaterialDecidesOutlineShadowAndGradient) {
    engine::Text t;
    t.color = {1.f, 0.5f, 1.f, 1.f};
    t.outline = 9;
    ASSERT_TRUE(t.SetMaterial("TC SDF Material_Start"));
    const auto& m = *t.material;
    auto s = t.StyleFor(2.f, 100.f);
    // The Text's own outline of 9 gives way to the material's width, multiplied by the scale of 2
    // passed to StyleFor.
    EXPECT_EQ(s.outline, m.outlineWidth * 2);
    EXPECT_EQ(s.outlineColor, m.outlineColor);
    EXPECT_TRUE(s.gradient);
    EXPECT_EQ(s.gradientBottom, m.gradientBottom);
    EXPECT_TRUE(s.shadow);
    EXPECT_EQ(s.shadowY, static_cast<int>(m.shadowOffset.y * 2));
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(t.MaterialName(), "TC SDF Material_Start");

    // The Text can switch the gradient off for itself even though its material has one.
    t.colorGradient = false;
    EXPECT_FALSE(t.StyleFor(1.f, 100.f).gradient);

    // An unknown name keeps the material it had.
    EXPECT_FALSE(t.SetMaterial("TC SDF Material_Nope"));
    EXPECT_EQ(t.MaterialName(), "TC SDF Material_Start");

    ASSERT_TRUE(t.SetMaterial("TC SDF Material_Fail"));
    auto f = t.StyleFor(1.f, 100.f);
    EXPECT_EQ(f.outline, 0);
    engine::Color face = t.material->face;
    // The Text's colour multiplies the material's face, so (1, 0.5, 1) halves green and leaves red
    // and blue as they are.
    EXPECT_EQ(f.color, (engine::Color{face.r, 0.5f * face.g, face.b, 1.f}));
}

TEST_F(TextStyles, TheFaceIsKnownByItsAssetName) {
    EXPECT_EQ(engine::Text().font, "TC SDF");
    EXPECT_TRUE(engine::FontLibrary::HasFace("TC SDF"));
    EXPECT_FALSE(engine::FontLibrary::HasFace("Arial"));
}

}  // namespace
