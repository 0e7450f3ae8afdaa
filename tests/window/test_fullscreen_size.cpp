/*
 * Checks that the engine draws at the real size of its window when it starts fullscreen, starts at
 * several window sizes or switches while running, and that the saved option and the requested mode
 * combine as intended. Each test makes a config, and Run plays it on a simple field of known
 * colours while noting the engine's size, the window system's size and the fullscreen flag. The
 * first three tests then look for the hero, the corners and the background in the screenshot.
 * Config, settings and picture share one temporary directory per test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "../engine/TestFiles.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// After the engine's headers: X11's macros (None, Bool) would clash with their names.
#include <SDL_syswm.h>
#if defined(EMBERWAKE_HAVE_X11)
#include <X11/Xlib.h>
#endif

// The game must draw at the size the window really has, whatever SDL was asked for: a fullscreen
// request that the window system does not grant (Xvfb has no window manager to grant it) leaves the
// window at its own size.
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kBackground{0.f, 0.f, 1.f, 1.f};
constexpr Color kHero{1.f, 0.f, 0.f, 1.f};
constexpr Color kCorner{0.f, 1.f, 0.f, 1.f};

bool HaveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

struct Size {
    int w = 0, h = 0;
};

// The window system's own answer for the window the renderer draws into (X11 only).
std::optional<Size> WindowSystemSize() {
#if defined(EMBERWAKE_HAVE_X11)
    // This asks for the window of the current GL context, so it has an answer only while the loop
    // is running; without such a window the result is empty.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the call below, which fails otherwise.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    XWindowAttributes a{};
    // Xlib returns zero on failure, and the attributes are then not used.
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a))
        return std::nullopt;
    return Size{a.width, a.height};
#else
    return std::nullopt;
#endif
}

// A red hero at the world's origin under the main camera, and green UI squares in the four corners.
void BuildField() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.tag = engine::Camera::kMainTag;
    camObj.AddComponent<engine::Camera>().background = kBackground;
    auto& hero = SceneObject::Create("Hero");
    auto& sprite = hero.AddComponent<engine::SpriteRenderer>();
    sprite.size = {0.6f, 0.6f};
    sprite.color = kHero;

    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 1.f;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        auto& o = SceneObject::Create("Corner", &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        // Anchor and pivot are the same corner, so each square lies wholly inside the screen and
        // touches its two edges. If the engine's size were wrong, some squares would be cut off or
        // stand away from the corners.
        rt.anchorMin = rt.anchorMax = rt.pivot = corner;
        rt.sizeDelta = {60, 60};
        o.AddComponent<engine::Image>().color = kCorner;
    }
}

// Compares a byte with a colour part from 0 to 1. The margin takes 216 to 255 for 1 and 0 to 39
// for 0, which still keeps the three test colours apart.
bool Near(uint8_t a, float b) {
    return std::abs(a - b * 255.f) < 40.f;
}

bool IsColour(const SDL_Surface* s, int x, int y, Color c) {
    uint32_t v = 0;
    // The pixel size comes from the loaded picture, so 24-bit and 32-bit files both work; the
    // bytes not copied stay zero.
    std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return Near(r, c.r) && Near(g, c.g) && Near(b, c.b);
}

// The picture is drawn at `expected`: the hero in its middle, a corner square in each corner.
void ExpectWholeField(const fs::path& shot, Size expected) {
    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, expected.w);
    EXPECT_EQ(png->h, expected.h);
    const int w = png->w, h = png->h;
    EXPECT_TRUE(IsColour(png.get(), w / 2, h / 2, kHero)) << "no hero at the centre";
    // Ten pixels in from each edge falls within the corner squares. At 1280 by 720 the four points
    // are (10, 10), (1270, 10), (10, 710) and (1270, 710).
    const int in = 10;
    for (auto [x, y] : {std::pair{in, in}, {w - in, in}, {in, h - in}, {w - in, h - in}})
        EXPECT_TRUE(IsColour(png.get(), x, y, kCorner)) << "no corner square at " << x << "," << y;
    // A quarter of the way in, (320, 180) at 1280 by 720, is clear of both the hero and the corner
    // squares.
    EXPECT_TRUE(IsColour(png.get(), w / 4, h / 4, kBackground)) << "the field is not drawn all over";
}

// What one run looked like on its last frame. windowSize is empty where the window system could
// not be asked, and the tests then leave out that comparison.
struct SizeRun {
    Size engineSize;
    std::optional<Size> windowSize;
    bool fullscreen = false;
};

class FullscreenSize : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveDisplay())
            GTEST_SKIP() << "no display; run under xvfb-run";
        // Not reached when the test is skipped, so data_ stays empty; TearDown still runs then and
        // tests for that before it deletes anything.
        data_ = enginetest::MakeTempDir("fullscreen_data");
        shot_ = data_ / "shot.png";
    }
    void TearDown() override {
        std::error_code ec;
        if (!data_.empty())
            fs::remove_all(data_, ec);
    }
    engine::AppConfig Config(int frames) const {
        engine::AppConfig c;
        c.frames = frames;
        c.screenshot = shot_;
        c.dataDir = data_;
        c.contentDir = EMBERWAKE_SOURCE_CONTENT_DIR;
        return c;
    }
    // Runs the window loop; `perFrame` may switch; the sizes are taken on the last frame.
    SizeRun Run(const engine::AppConfig& c, std::function<void(engine::Engine&)> perFrame = {}) {
        SizeRun out;
        int code = engine::RunApp(
            c,
            [](engine::Engine&) {
                BuildField();
                return true;
            },
            [&](engine::Engine& e) {
                if (perFrame)
                    perFrame(e);
                // Overwritten on each frame, so the last one stays. The sizes are taken here
                // because the window can no longer be asked once RunApp has returned.
                out.engineSize = {e.ScreenWidth(), e.ScreenHeight()};
                out.windowSize = WindowSystemSize();
                out.fullscreen = e.Fullscreen();
            });
        // An EXPECT, since GoogleTest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(code, 0);
        return out;
    }
    fs::path data_;
    fs::path shot_;
};

TEST_F(FullscreenSize, AFullscreenStartDrawsAtTheWindowsRealSize) {
    engine::AppConfig c = Config(40);
    c.fullscreen = true;
    SizeRun r = Run(c);
    EXPECT_TRUE(r.fullscreen);
    // The engine's size is compared with the size the window got, not with the screen's, so the
    // test holds whether or not the fullscreen request was granted.
    if (r.windowSize) {
        EXPECT_EQ(r.engineSize.w, r.windowSize->w);
        EXPECT_EQ(r.engineSize.h, r.windowSize->h);
    }
    ExpectWholeField(shot_, r.engineSize);
}

TEST_F(FullscreenSize, WindowSizesAreDrawnWhole) {
    // A square window is among them so that the field is also tried away from the 16 to 9 shape of
    // the other two.
    for (Size s : {Size{1280, 720}, Size{900, 900}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine::AppConfig c = Config(20);
        c.width = s.w;
        c.height = s.h;
        c.fullscreen = false;
        SizeRun r = Run(c);
        EXPECT_FALSE(r.fullscreen);
        if (r.windowSize) {
            EXPECT_EQ(r.engineSize.w, r.windowSize->w);
            EXPECT_EQ(r.engineSize.h, r.windowSize->h);
        }
        ExpectWholeField(shot_, r.engineSize);
    }
}

TEST_F(FullscreenSize, SwitchingAtRunTimeKeepsDrawingAtTheRealSize) {
    engine::AppConfig c = Config(60);
    c.fullscreen = false;
    bool seenOn = false;
    SizeRun r = Run(c, [&](engine::Engine& e) {
        // On at frame 10, checked at 30, then off again: each mode gets at least twenty frames to
        // settle before its size is compared.
        if (e.FrameCount() == 10)
            e.SetFullscreen(true);
        if (e.FrameCount() == 30) {
            seenOn = e.Fullscreen();
            // Between the switches the engine's size is the window's.
            if (auto real = WindowSystemSize()) {
                EXPECT_EQ(e.ScreenWidth(), real->w);
                EXPECT_EQ(e.ScreenHeight(), real->h);
            }
            e.SetFullscreen(false);
        }
    });
    EXPECT_TRUE(seenOn);
    EXPECT_FALSE(r.fullscreen);
    if (r.windowSize) {
        EXPECT_EQ(r.engineSize.w, r.windowSize->w);
        EXPECT_EQ(r.engineSize.h, r.windowSize->h);
    }
    ExpectWholeField(shot_, r.engineSize);
}

TEST_F(FullscreenSize, TheSavedOptionDecidesUnlessTheCommandLineDid) {
    struct Case {
        int saved;  // -1: no saved option
        std::optional<bool> asked;
        bool expected;
    };
    // With nothing asked, the saved value decides and no saved value means a window; an explicit
    // request wins either way, so saved 1 with false asked gives a window.
    const Case cases[] = {
        {-1, std::nullopt, false}, {1, std::nullopt, true}, {0, std::nullopt, false},
        {1, false, false},         {0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("saved " + std::to_string(k.saved) + ", asked " +
                     (k.asked ? std::to_string(*k.asked) : std::string("nothing")));
        {
            // The store lives in its own block so that it is closed before the engine opens the
            // same directory. DeleteAll drops the option of the case before, which the case with
            // -1 depends on if the order changes.
            engine::Settings store(data_);
            store.DeleteAll();
            if (k.saved >= 0)
                store.SetInt(engine::Engine::kFullscreenSetting, k.saved);
            ASSERT_TRUE(store.Save());
        }
        engine::AppConfig c = Config(5);
        c.fullscreen = k.asked;
        SizeRun r = Run(c);
        EXPECT_EQ(r.fullscreen, k.expected);
        if (r.windowSize) {
            EXPECT_EQ(r.engineSize.w, r.windowSize->w);
            EXPECT_EQ(r.engineSize.h, r.windowSize->h);
        }
    }
}

}  // namespace
