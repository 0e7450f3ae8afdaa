/*
 * Opens a real window on a sample scene, clicks its button with SDL mouse events and checks the
 * click count and the saved screenshot. The start callback builds the world and the canvas and
 * connects a counter to the button; the frame callback queues the press and the release on fixed
 * frames. The run ends by its frame limit, after which the picture is loaded and its distinct
 * colours are counted.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "../engine/TestFiles.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// Only the presence of either variable counts, so one that is set but empty still passes for a
// display.
bool HaveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Both anchors are set to one point, so the size is given in full and not as a difference from the
// parent's, and the position is an offset from that point.
engine::RectTransform& Rect(SceneObject& o, Vec2 anchor, Vec2 size, Vec2 pos) {
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    return rt;
}

// The 900 by 110 box and the size 72 font are defaults that a caller may change through the
// returned Text, as the button's caption does.
engine::Text& Label(SceneObject& parent, const char* name, const char* text, Vec2 pos, Color color) {
    auto& o = SceneObject::Create(name, &parent);
    Rect(o, {0.5f, 0.5f}, {900, 110}, pos);
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = 72;
    t.color = color;
    t.outline = 3;
    t.outlineColor = {0.2f, 0.05f, 0.05f, 1.f};
    return t;
}

// A world with a few sprites and a canvas with a panel, a loading bar, texts in the three scripts
// and a button.
engine::Button* BuildSample() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.tag = engine::Camera::kMainTag;
    camObj.AddComponent<engine::Camera>().background = {0.08f, 0.05f, 0.12f, 1.f};
    // Six tiles spread evenly about the centre: x runs from -7.5 to -7.5 + 5 * 3 = 7.5, the turn
    // from 0 to 75 degrees and red from 0.2 to 0.8, so that each adds its own colour to the
    // picture.
    for (int i = 0; i < 6; ++i) {
        auto& s = SceneObject::Create("Tile");
        s.GetTransform().localPosition = {-7.5f + i * 3.f, -3.8f, 0.f};
        s.GetTransform().localEulerAngles.z = 15.f * i;
        auto& r = s.AddComponent<engine::SpriteRenderer>();
        r.size = {1.6f, 1.6f};
        r.color = {0.2f + 0.12f * i, 0.45f, 0.3f, 1.f};
    }

    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 1.f;
    auto& panel = SceneObject::Create("Panel", &canvas);
    Rect(panel, {0.5f, 0.5f}, {1100, 760}, {0, 60});
    panel.AddComponent<engine::Image>().color = {0.16f, 0.12f, 0.22f, 0.92f};
    Label(panel, "Chinese", "开始游戏", {0, 270}, {1.f, 0.69f, 0.29f, 1.f});
    Label(panel, "Traditional", "繁體中文", {0, 150}, {0.72f, 0.6f, 0.77f, 1.f});
    Label(panel, "English", "Emberwake", {0, 30}, {1.f, 0.96f, 0.88f, 1.f});

    auto& barFrame = SceneObject::Create("BarFrame", &panel);
    Rect(barFrame, {0.5f, 0.5f}, {800, 50}, {0, -90});
    barFrame.AddComponent<engine::Image>().color = {0.05f, 0.03f, 0.06f, 1.f};
    auto& bar = SceneObject::Create("Bar", &barFrame);
    auto& barRect = Rect(bar, {0.5f, 0.5f}, {780, 34}, {0, 0});
    (void)barRect;
    auto& fill = bar.AddComponent<engine::Image>();
    fill.color = {0.95f, 0.45f, 0.15f, 1.f};
    fill.type = engine::ImageType::Filled;
    fill.fillAmount = 0.65f;

    auto& btnObj = SceneObject::Create("StartBtn", &panel);
    Rect(btnObj, {0.5f, 0.5f}, {420, 130}, {0, -250});
    btnObj.AddComponent<engine::Image>().color = {0.85f, 0.3f, 0.12f, 1.f};
    auto& button = btnObj.AddComponent<engine::Button>();
    auto& caption = Label(btnObj, "Caption", "开始 Start", {0, 0}, Color::White());
    // The label's default box is wider than the button, so it is cut to the button's own 420 by
    // 130.
    caption.GetObject().GetComponent<engine::RectTransform>()->sizeDelta = {420, 130};
    caption.fontSize = 56;
    return &button;
}

// Any type other than motion is filled in as a left button event, so pass only the motion, button
// down and button up types. SDL copies the event into its queue, which is why a local variable
// will do.
void PushMouse(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

TEST(WindowApp, RunsDrawsAndTakesAScreenshot) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    std::filesystem::path shot = std::filesystem::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / "window_smoke.png";
    std::filesystem::path data = enginetest::MakeTempDir("window_smoke_data");
    // A picture from an earlier run must not stand in for this one if the screenshot is never
    // written.
    std::filesystem::remove(shot);

    engine::AppConfig config;
    config.frames = 30;
    config.screenshot = shot;
    config.dataDir = data;
    // Set by the start callback and read by the frame callback, which relies on the start callback
    // having run first.
    engine::Button* button = nullptr;
    int clicks = 0;
    engine::Connection clicked;
    int code = engine::RunApp(
        config,
        [&](engine::Engine& e) {
            EXPECT_FALSE(e.Config().headless);
            button = BuildSample();
            clicked = button->onClick.Connect([&] { ++clicks; });
            return true;
        },
        [&](engine::Engine& e) {
            // Real SDL mouse events through the window's event path.
            Vec2 c = button->GetObject().GetComponent<engine::RectTransform>()->ScreenCenter();
            // The motion goes first so that the pointer is already over the button when the press
            // arrives. The release follows four frames later, so press and release are handled on
            // separate frames.
            if (e.FrameCount() == 10) {
                PushMouse(SDL_MOUSEMOTION, c);
                PushMouse(SDL_MOUSEBUTTONDOWN, c);
            }
            if (e.FrameCount() == 14)
                PushMouse(SDL_MOUSEBUTTONUP, c);
        });
    clicked.Reset();
    std::error_code ec;
    // Cleaned up before the first ASSERT, because a failed one leaves the test at once; the error
    // code keeps a failed removal from throwing.
    std::filesystem::remove_all(data, ec);
    ASSERT_EQ(code, 0);
    // One press and one release must give exactly one click: zero means the events were lost, two
    // that they were handled twice.
    EXPECT_EQ(clicks, 1);

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    std::set<uint32_t> colours;
    // Every third pixel each way is enough for a count: 427 by 240 samples of a 1280 by 720
    // picture.
    for (int y = 0; y < png->h; y += 3)
        for (int x = 0; x < png->w; x += 3) {
            Uint32 v = 0;
            // Copies only as many bytes as a pixel has, so a 24-bit picture is not read past its
            // end; the bytes left over stay zero and equal colours compare equal.
            std::memcpy(
                &v,
                static_cast<const uint8_t*>(png->pixels) + y * png->pitch + x * png->format->BytesPerPixel,
                png->format->BytesPerPixel);
            colours.insert(v);
        }
    // Background, panel, bar, button, sprites and anti-aliased text make many colours.
    EXPECT_GT(colours.size(), 20u);
}

}  // namespace
