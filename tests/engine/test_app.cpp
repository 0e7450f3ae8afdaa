/*
 * Checks the application loop and the engine's component documents without opening a window. The
 * RunApp tests pass a configuration with a boot callback and, in some, a per-frame callback, then
 * judge the exit code, the clock, the log, a saved picture or the fullscreen flag. The Documents
 * tests build scene objects from JSON through the registry and the template builder and read the
 * component fields back. The final test checks that the registry creates components under their
 * own type names.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/app/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Settings.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::AppConfig;
using engine::Engine;

// Owns a scratch directory named after the process id, so test processes running side by side do
// not collide. Within one process the path is the same each time, so two instances must not be
// alive together: the first one destroyed would delete the other's files.
class TempDir {
  public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() / ("emberwake-app-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    // The error_code overload reports failure through ec instead of throwing, which matters
    // because an exception leaving a destructor ends the program.
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Zero frames means no limit: the exit code test passes 0 and runs until Quit is called. The data
// directory lies inside the temporary one, so settings saved by a run vanish with it.
AppConfig Headless(const TempDir& dir, int64_t frames) {
    AppConfig c;
    c.headless = true;
    c.frames = frames;
    c.dataDir = dir.Path() / "data";
    return c;
}

TEST(RunApp, HeadlessRunsExactlyTheFramesAskedWithOneLogicStepOfVirtualTimeEach) {
    TempDir dir;
    // RunApp puts its own virtual clock in place while it runs. The address kept here is compared
    // at the end to show that the previous clock was restored.
    engine::Clock* before = &engine::Clock::Current();
    double startMono = -1.0;
    int64_t startUtc = 0;
    std::vector<double> steps;  // clock readings after each frame
    int64_t frames = 0;
    double last = 0.0;
    int code = engine::RunApp(
        Headless(dir, 90),
        [&](Engine& e) {
            EXPECT_TRUE(e.Config().headless);
            EXPECT_TRUE(e.Registry().Has("Image"));  // the engine's components are registered first
            startMono = engine::Clock::Current().MonotonicSeconds();
            startUtc = engine::Clock::Current().UtcSeconds();
            last = startMono;
            return true;
        },
        [&](Engine& e) {
            // Runs once per frame, after the clock has moved, so the first entry is already one
            // step past the start.
            steps.push_back(engine::Clock::Current().MonotonicSeconds());
            last = steps.back();
            frames = e.FrameCount();
        });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 90);
    ASSERT_EQ(steps.size(), 90u);
    // The clock moves by adding one logic step per frame, nothing else.
    double expected = startMono;
    // The expected time is built by the same repeated addition the clock uses. Exact equality
    // holds for that reason; computing start + n * step could round differently.
    for (double s : steps) {
        expected += Engine::kLogicStep;
        EXPECT_EQ(s, expected);
    }
    // The product is rounded once and the clock's sum ninety times, so this comparison needs a
    // tolerance.
    EXPECT_NEAR(last - startMono, 90 * Engine::kLogicStep, 1e-9);
    // The virtual calendar starts at the real one.
    EXPECT_NEAR(static_cast<double>(startUtc), static_cast<double>(engine::SystemClock().UtcSeconds()), 5.0);
    EXPECT_EQ(&engine::Clock::Current(), before);
}

// Four ways to end a run: boot refuses, the frame callback quits with its own code, the frame
// callback throws, and boot throws. Exceptions must not leave RunApp; they become the crash code
// and their text goes to the error log.
TEST(RunApp, ExitCodes) {
    TempDir dir;
    engine::LogCapture log;
    EXPECT_EQ(engine::RunApp(Headless(dir, 10), [](Engine&) { return false; }), engine::kExitStartFailed);

    int ran = 0;
    EXPECT_EQ(engine::RunApp(
                  Headless(dir, 0), [](Engine&) { return true; },
                  [&](Engine& e) {
                      // The counter rises before the test, so the fifth call asks to quit. The
                      // later check that it is still 5 shows that no further frame ran.
                      if (++ran == 5)
                          e.Quit(7);
                  }),
              7);
    EXPECT_EQ(ran, 5);

    EXPECT_EQ(engine::RunApp(
                  Headless(dir, 100), [](Engine&) { return true; },
                  [](Engine& e) {
                      // The limit of 100 frames is far off, so the exit code must come from the
                      // exception and not from a normal end.
                      if (e.FrameCount() == 3)
                          throw std::runtime_error("frame three broke");
                  }),
              engine::kExitCrashed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "frame three broke"));

    // The return type has to be written out: a body that only throws would be deduced as returning
    // void, which does not fit a callback that must return bool.
    EXPECT_EQ(engine::RunApp(Headless(dir, 1), [](Engine&) -> bool { throw std::runtime_error("no boot"); }),
              engine::kExitCrashed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no boot"));
}

TEST(RunApp, HeadlessScreenshotIsDrawnOffscreen) {
    TempDir dir;
    AppConfig c = Headless(dir, 3);
    c.width = 320;
    c.height = 180;
    // The test does not create the shots folder, so saving the picture has to cope with a missing
    // parent directory.
    c.screenshot = dir.Path() / "shots" / "headless.png";
    int code = engine::RunApp(c, [](Engine&) {
        auto& cam = engine::SceneObject::Create("Main Camera").AddComponent<engine::Camera>();
        cam.background = {0.f, 0.f, 1.f, 1.f};
        // No sprite is set, so the box is expected to be drawn as a plain area in its colour. Red
        // on a blue background lets a single channel tell box from background.
        engine::SceneObject::Create("Box").AddComponent<engine::SpriteRenderer>().color = {1.f, 0.f, 0.f,
                                                                                           1.f};
        return true;
    });
    EXPECT_EQ(code, 0);
    // SurfacePtr owns the loaded picture and frees it at the end of the test.
    engine::SurfacePtr png(IMG_Load(c.screenshot.string().c_str()));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 320);
    SDL_Color centre{}, corner{};
    auto pixel = [&](int x, int y) {
        SDL_Color out{};
        // Starts at zero because a picture with 3 bytes per pixel fills only part of the four
        // bytes.
        Uint32 v = 0;
        // Rows are stepped by pitch, not by width times pixel size, because SDL may pad them. The
        // pixel size comes from the format, since the loaded PNG may have 3 or 4 bytes per pixel.
        std::memcpy(
            &v, static_cast<const uint8_t*>(png->pixels) + y * png->pitch + x * png->format->BytesPerPixel,
            png->format->BytesPerPixel);
        SDL_GetRGBA(v, png->format, &out.r, &out.g, &out.b, &out.a);
        return out;
    };
    // Half of 320 by 180, where the box at the origin lies under the default camera position. The
    // corner pixel at (2, 2) is outside the box and shows the background.
    centre = pixel(160, 90);
    corner = pixel(2, 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(corner.b, 255);
}

// An explicit request beats the saved value in both directions. Without a request only a saved 1
// counts as on: a saved 7 gives false, as does having nothing saved.
TEST(RunApp, HeadlessFullscreenIsTheSavedChoiceUnlessAskedAndOnlyAFlag) {
    struct Case {
        int saved;  // -1: nothing saved
        std::optional<bool> asked;
        bool expected;
    };
    const Case cases[] = {
        {-1, std::nullopt, false}, {1, std::nullopt, true}, {0, std::nullopt, false},
        {7, std::nullopt, false},  {1, false, false},       {0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("saved " + std::to_string(k.saved) + ", asked " +
                     (k.asked ? std::to_string(*k.asked) : std::string("nothing")));
        // Created inside the loop so that each case starts with an empty data directory and cannot
        // read the setting saved by the case before.
        TempDir dir;
        AppConfig c = Headless(dir, 2);
        c.width = 640;
        c.height = 360;
        c.fullscreen = k.asked;
        // The setting is written to disk in the same data directory before the run, so the engine
        // meets it as a choice left by an earlier session.
        if (k.saved >= 0) {
            engine::Settings store(c.dataDir);
            store.SetInt(Engine::kFullscreenSetting, k.saved);
            ASSERT_TRUE(store.Save());
        }
        // Starts as the opposite of the expected value, so the check after the run fails if the
        // boot callback was not called.
        bool atBoot = !k.expected;
        bool switched = false;
        int code = engine::RunApp(
            c,
            [&](Engine& e) {
                atBoot = e.Fullscreen();
                return true;
            },
            [&](Engine& e) {
                // Flips the flag in both frames. Starting from true, the first frame sets false
                // and marks the switch as seen; the second sets true again, equal to the boot
                // value, so the "|| switched" is needed to keep the earlier result.
                e.SetFullscreen(!e.Fullscreen());
                // No window: the flag changes and the virtual screen stays as it is.
                switched = e.Fullscreen() != atBoot || switched;
                EXPECT_EQ(e.ScreenWidth(), 640);
                EXPECT_EQ(e.ScreenHeight(), 360);
            });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(atBoot, k.expected);
        EXPECT_TRUE(switched);
    }
}

// Documents using the engine's components, through the registry and the template builder.
class Documents : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    // Builds a prefab from JSON text and returns its root. Malformed text makes the parser throw,
    // which fails the test. The name Test.json is the label that the builder's error messages
    // carry.
    engine::SceneObject* Build(const char* json) {
        engine::TemplateBuilder builder(h.GetEngine().Registry());
        return builder.BuildPrefab(nlohmann::json::parse(json), "Test.json");
    }
};

// One document covers the value forms the properties accept: numbers, flags, arrays as vectors,
// colours as hex text or number arrays, enum names and a reference to another object. Each value
// read back should differ from its default, or a property that was ignored would go unnoticed.
TEST_F(Documents, PropertiesReachTheComponents) {
    auto* root = Build(R"({"name": "Test", "root": {"name": "Canvas",
        "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler", "matchWidthOrHeight": 1},
                       {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
        "children": [
          {"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 1],
             "size": [400, 120], "pos": [0, -200]},
            {"type": "Image", "color": "#FFAA00FF", "sprite": "art/ui/bar.png", "imageType": "Filled",
             "fillMethod": "Horizontal", "fillAmount": 0.5, "raycastTarget": false, "border": [1, 2, 3, 4]}]},
          {"name": "Label", "components": [
            {"type": "RectTransform"},
            {"type": "Text", "text": "开始", "fontSize": 48, "color": "#FFFFFF", "align": "top-left", "outline": 2,
             "outlineColor": [0, 0, 0, 0.5], "wrap": false}]},
          {"name": "Btn", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button", "interactable": false, "target": "Bar"}]},
          {"name": "World", "components": [
            {"type": "Camera", "orthographicSize": 4, "background": "#150C1E", "depth": -1},
            {"type": "SpriteRenderer", "sprite": "art/x.png", "size": [2, 3], "color": "#33452F",
             "sortingLayer": 2, "order": 7, "flipX": true}]}]}})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder, 3);
    EXPECT_EQ(root->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1.f);
    EXPECT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(root->GetComponent<engine::CanvasGroup>()->blocksRaycasts);

    auto* rt = root->FindChild("Bar")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchorMin, (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(rt->anchorMax, (engine::Vec2{1, 0.5f}));
    EXPECT_EQ(rt->pivot, (engine::Vec2{0, 1}));
    EXPECT_EQ(rt->sizeDelta, (engine::Vec2{400, 120}));
    EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{0, -200}));
    auto* img = root->FindChild("Bar")->GetComponent<engine::Image>();
    EXPECT_EQ(img->sprite, "art/ui/bar.png");
    EXPECT_EQ(img->type, engine::ImageType::Filled);
    EXPECT_EQ(img->fillAmount, 0.5f);
    EXPECT_FALSE(img->raycastTarget);
    // The green byte is AA, which is 170, scaled to 170 / 255. The tolerance covers float
    // rounding.
    EXPECT_NEAR(img->color.g, 170.f / 255.f, 1e-6f);
    EXPECT_EQ(img->border, (engine::SliceBorder{1, 2, 3, 4}));

    auto* text = root->FindChild("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "开始");
    EXPECT_EQ(text->fontSize, 48);
    EXPECT_EQ(text->alignment, engine::TextAlign::TopLeft);
    EXPECT_EQ(text->outline, 2);
    EXPECT_EQ(text->outlineColor.a, 0.5f);
    EXPECT_FALSE(text->wrap);

    auto* button = root->FindChild("Btn")->GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable);
    // The document names the target as "Bar", a sibling of the button. The reference must resolve
    // to that object's Image, not to the Image on the button itself.
    EXPECT_EQ(button->targetGraphic.Get(), img);

    auto* cam = root->FindChild("World")->GetComponent<engine::Camera>();
    EXPECT_EQ(cam->orthographicSize, 4.f);
    EXPECT_EQ(cam->depth, -1.f);
    auto* sprite = root->FindChild("World")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sortingLayer, 2);
    EXPECT_EQ(sprite->sortingOrder, 7);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(sprite->drawMode, engine::SpriteDrawMode::Sized);  // a sprite given a size
    // Names the document because a property that is unknown or unreadable would be reported under
    // it.
    EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, "Test.json"));
}

// A bad property is reported and skipped while the component and its other properties still load,
// so one mistake in a document does not lose the object.
TEST_F(Documents, BadValuesAreReportedAndKeepTheDefaults) {
    auto* root = Build(R"({"name": "Test", "root": {"name": "Bad", "components": [
        {"type": "RectTransform", "size": [1, "two"], "pos": 5},
        {"type": "Text", "fontSize": 12.5, "align": "middle", "color": "#GG0000"}]}})");
    ASSERT_NE(root, nullptr);
    auto* rt = root->GetComponent<engine::RectTransform>();
    // The first element of the size was a valid 1, yet both stay at 100: a vector is taken whole
    // or not at all.
    EXPECT_EQ(rt->sizeDelta, (engine::Vec2{100, 100}));
    EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{}));
    auto* text = root->GetComponent<engine::Text>();
    // A font size of 12.5 is refused as not being a whole number; it is neither rounded nor cut to
    // 12.
    EXPECT_EQ(text->fontSize, 32);
    EXPECT_EQ(text->alignment, engine::TextAlign::Center);
    EXPECT_EQ(text->color, engine::Color::White());
    // Each message has to name the property at fault, so that the author of a document can find
    // it.
    for (const char* key : {"'size'", "'pos'", "'fontSize'", "'align'", "'color'"})
        EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, key)) << key;
    EXPECT_TRUE(h.log.Contains("Test.json"));
}

TEST(Registry, EveryEngineComponentIsRegisteredUnderItsName) {
    // A registry of its own, so the test sees what RegisterEngineComponents adds and nothing an
    // engine might have registered.
    engine::ComponentRegistry r;
    engine::RegisterEngineComponents(r);
    for (const char* name : {"Camera", "SpriteRenderer", "RectTransform", "Canvas", "CanvasScaler",
                             "CanvasGroup", "Image", "Text", "Button"}) {
        auto c = r.Create(name);
        ASSERT_NE(c, nullptr) << name;
        // The component's own type name must equal the key it was created by, or a name taken from
        // a component could not be used to create another.
        EXPECT_EQ(c->TypeName(), name);
    }
}

}  // namespace
