/*
 * Draws styled text and interface art offscreen with the SDL renderer, then checks the result from
 * pixels or from the log. In the fixture tests Label builds a canvas with one text, the test
 * adjusts it, and Frame renders, saves the picture and returns its pixels. Changes to a label must
 * therefore come before Frame. The style sheet test builds its own larger engine and looks for
 * error messages instead of colours.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Offscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;

// Signed channels, so that Near can subtract them without wrapping.
struct Rgb {
    int r, g, b;
};

// Expects 32-bit pixels with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top
// byte is ignored. The point must lie inside the surface.
Rgb At(SDL_Surface* s, int x, int y) {
    uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

// Compares channel by channel, with the limit included; a tolerance of 0 asks for an exact match.
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Styled text drawn by the real renderer into a 480x270 frame (a quarter of the reference size).
class StyledTextOnScreen : public ::testing::Test {
  protected:
    engine::testing::Headless h{Options()};

    static engine::testing::HeadlessOptions Options() { return offscreen::Options(480, 270); }
    // Gives back the text component so that a test can set its material before the frame is drawn.
    engine::Text& Label(const std::string& text, int size) {
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& o = SceneObject::Create("Label", &canvas);
        o.AddComponent<engine::RectTransform>().sizeDelta = {460, 250};
        auto& t = o.AddComponent<engine::Text>();
        t.text = text;
        t.fontSize = size;
        return t;
    }
    engine::SurfacePtr Frame(const char* name) {
        h.Render();
        auto& r = static_cast<engine::SdlRenderer&>(h.GetEngine().GetRenderer());
        r.SaveScreenshot(std::filesystem::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / name);
        return r.ReadPixels();
    }
};

TEST_F(StyledTextOnScreen, GradientRunsTopToBottomInsideItsOutline) {
    // U+25A0 is a filled square, so the middle column crosses one unbroken face.
    auto& t = Label("\u25A0", 150);
    ASSERT_TRUE(t.SetMaterial("TC SDF Material_BlueGradient"));
    // The expected colours are read from the style itself, so the test follows the style when its
    // colours are changed.
    const engine::TextStyle& m = *t.material;
    auto f = Frame("ui_text_gradient.png");
    ASSERT_TRUE(f);
    // Down the middle column: black, then outline, then face from light to deep blue, then outline.
    int x = f->w / 2, top = -1, bottom = -1;
    // Blue above 200 marks the face: top keeps the first such row and bottom the last. This relies
    // on the outline having less blue than that.
    for (int y = 0; y < f->h; ++y)
        if (At(f.get(), x, y).b > 200) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    // A face this tall leaves room for samples two pixels in from each edge and for a visible
    // change of colour between them.
    ASSERT_GT(bottom - top, 40);
    // Rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<int>(v * 255.f + 0.5f); };
    // The gradient spans the line's glyph box, so the square shows its middle part: lighter above,
    // deeper below, always between the two ends.
    Rgb upper = At(f.get(), x, top + 2), lower = At(f.get(), x, bottom - 2);
    // Red tells the two ends apart, as the lighter blue holds more of it. The slack of 2 allows
    // for rounding.
    int topRed = byte(m.gradientTop.r), bottomRed = byte(m.gradientBottom.r);
    EXPECT_GT(upper.r, lower.r + 40);
    EXPECT_LE(upper.r, topRed + 2);
    EXPECT_GE(lower.r, bottomRed - 2);
    Rgb outline{byte(m.outlineColor.r), byte(m.outlineColor.g), byte(m.outlineColor.b)};
    // The outline's own edge is smoothed: look a few pixels out.
    auto outlined = [&](int from, int step) {
        for (int k = 1; k <= 4; ++k)
            if (Near(At(f.get(), x, from + step * k), outline, 40))
                return true;
        return false;
    };
    EXPECT_TRUE(outlined(top, -1));
    EXPECT_TRUE(outlined(bottom, 1));
    EXPECT_TRUE(Near(At(f.get(), 2, 2), Rgb{0, 0, 0}, 0));
}

TEST_F(StyledTextOnScreen, InlineSpriteShowsTheIconBetweenColouredWords) {
    // U+2588 is a full block, so the middle row is sure to cross a flat patch of each text colour.
    Label("<color=#FF0000>\u2588</color><sprite name=\"Icon/icon_ui_coin\"><color=#00FF00>\u2588</color>",
          96);
    auto f = Frame("ui_text_sprite.png");
    ASSERT_TRUE(f);
    int y = f->h / 2;
    // Left to right along the middle row: the red block, the gold coin, the green block.
    int firstRed = -1, firstGold = -1, firstGreen = -1;
    // Each index keeps the first matching column and stays at -1 if its colour never appears,
    // which the ASSERT_GE lines catch before the order is compared.
    for (int x = 0; x < f->w; ++x) {
        Rgb c = At(f.get(), x, y);
        if (firstRed < 0 && Near(c, {255, 0, 0}, 10))
            firstRed = x;
        // The icon gets a wider tolerance than the flat blocks: red 0xf2 is 242, so 217 to 255
        // passes.
        if (firstGold < 0 && Near(c, {0xf2, 0xc9, 0x4a}, 25))
            firstGold = x;
        if (firstGreen < 0 && Near(c, {0, 255, 0}, 10))
            firstGreen = x;
    }
    ASSERT_GE(firstRed, 0);
    ASSERT_GE(firstGold, 0);
    ASSERT_GE(firstGreen, 0);
    EXPECT_LT(firstRed, firstGold);
    EXPECT_LT(firstGold, firstGreen);
}

// Every style on a sliced panel with the interface art around it, at the reference size. The frame is
// kept for looking at; the check is that every style and sprite drew without a placeholder.
TEST(StyleSheet, EveryStyleAndTheInterfaceArtDraw) {
    engine::testing::HeadlessOptions o;
    o.width = 1280;
    o.height = 720;
    o.renderer = engine::SdlRenderer::Offscreen(1280, 720);
    engine::testing::Headless h(std::move(o));
    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    // Positions are offsets from the canvas centre. The sprite path also names the object, and the
    // node is returned so that a caller can change it further, as the dimming mask does.
    auto image = [&](const char* sprite, engine::Vec2 pos, engine::Vec2 size, bool sliced = false) {
        auto& n = SceneObject::Create(sprite, &canvas);
        auto& rt = n.AddComponent<engine::RectTransform>();
        rt.sizeDelta = size;
        rt.anchoredPosition = pos;
        auto& img = n.AddComponent<engine::Image>();
        img.sprite = sprite;
        if (sliced) {
            img.type = engine::ImageType::Sliced;
            img.border = {40, 40, 40, 40};
        }
        return &n;
    };
    // Later children are drawn over earlier ones, so the mask and panel come before the buttons
    // and labels.
    image("UI/mask", {0, 0}, {1920, 1080})->GetComponent<engine::Image>()->color = {1, 1, 1, 0.6f};
    image("UI/panel_frame", {0, -20}, {1500, 900}, true);
    image("UI/title_ribbon", {0, 420}, {700, 150});
    image("UI/btn_close", {730, 400}, {110, 110});
    image("UI/btn_back", {-730, 400}, {110, 110});
    const char* types[] = {"Start", "Yellow",      "Title",      "Green",        "White",
                           "Fail",  "FailOutline", "StartBlack", "BlueGradient", "GreenGradient"};
    const char* buttons[] = {"UI/btn_yellow", "UI/btn_green", "UI/btn_red", "UI/btn_blue", "UI/btn_grey"};
    for (int i = 0; i < 10; ++i) {
        // Two columns and five rows: i = 3 gives column 1 and row 1, which is x = 330 and y = 150.
        engine::Vec2 pos{-330.f + 660.f * (i % 2), 270.f - 120.f * (i / 2)};
        image(buttons[i % 5], pos, {560, 100});
        auto& n = SceneObject::Create(types[i], &canvas);
        auto& rt = n.AddComponent<engine::RectTransform>();
        rt.sizeDelta = {540, 90};
        rt.anchoredPosition = pos + engine::Vec2{0, 4};
        auto& t = n.AddComponent<engine::Text>();
        // Every style has to draw Latin letters, an inline sprite, and both simplified and
        // traditional Chinese characters.
        t.text = std::string(types[i]) + " <sprite name=\"Icon/icon_ui_coin\"> 开始 開始";
        t.fontSize = 44;
        EXPECT_TRUE(t.SetMaterial(std::string("TC SDF Material_") + types[i]));
    }
    const char* icons[] = {"Icon/icon_ui_coin",
                           "Icon/icon_ui_diamond",
                           "Icon/icon_ui_stamina",
                           "Icon/icon_ui_adticket",
                           "Icon/icon_ui_fragment",
                           "Icon/icon_ui_kill",
                           "Icon/icon_ui_chest",
                           "Icon/icon_ui_heroshard",
                           "UI/star",
                           "UI/star_empty",
                           "UI/lock",
                           "UI/red_dot",
                           "UI/checkmark",
                           "UI/toggle_on",
                           "UI/toggle_off",
                           "UI/slider_dot_on",
                           "UI/slider_dot_off",
                           "UI/wait_spinner"};
    // The 18 icons run from x = -680 to -680 + 80 * 17 = 680. The count must match the array
    // above.
    for (int i = 0; i < 18; ++i)
        image(icons[i], {-680.f + 80.f * i, -380.f}, {64, 64});
    image("UI/tab_on", {-250, -290}, {220, 80});
    image("UI/tab_off", {0, -290}, {220, 80});
    image("UI/tip_plate", {450, -290}, {640, 88});
    image("UI/panel_inner", {-600, -290}, {200, 90}, true);
    // Cleared after set-up, so the two log checks judge what is reported from the render onwards.
    h.log.Clear();
    h.Render();
    auto& r = static_cast<engine::SdlRenderer&>(h.GetEngine().GetRenderer());
    EXPECT_TRUE(r.SaveScreenshot(std::filesystem::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / "ui_style_sheet.png"));
    EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, "placeholder"));
    EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, "text style"));
}

}  // namespace
