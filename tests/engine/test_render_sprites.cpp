/*
 * Renders real frames into an offscreen SDL surface and compares single pixels with expected
 * colours. The Drawing fixture sets up a temporary content directory, a headless engine and a main
 * camera; tests add sprites or UI, call Frame to render and read back, then sample by pixel with
 * At or by world point with WorldPixel. A surface is a snapshot, so a change to the scene shows
 * only after another Frame. The last test uses the default headless renderer instead, which cannot
 * save a picture.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::SpriteRenderer;

// Opaque pixels laid out as 0xAARRGGBB, the layout of SDL_PIXELFORMAT_ARGB8888 when read as a
// uint32_t.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// Draws offscreen at 192x108 with a camera showing 1 unit = 10 pixels, centred on the origin.
class Drawing : public ::testing::Test {
  protected:
    // The offscreen surface and the headless screen must have the same size, or the camera's pixel
    // positions would not match the pixels read back.
    static engine::testing::HeadlessOptions Options(const std::filesystem::path& content) {
        engine::testing::HeadlessOptions o;
        o.width = 192;
        o.height = 108;
        o.renderer = engine::SdlRenderer::Offscreen(192, 108);
        o.contentDir = content;
        return o;
    }
    // The process id and the test name keep tests that run in parallel out of each other's
    // directory.
    std::filesystem::path content = std::filesystem::temp_directory_path() /
                                    ("emberwake-art-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Members are initialised in the order they are declared, and this order matters: the
    // directory is created before the engine is given it as contentDir, and the engine exists
    // before MakeCamera creates an object.
    bool made = std::filesystem::create_directories(content);
    engine::testing::Headless h{Options(content)};
    engine::Camera& camera = MakeCamera();

    ~Drawing() override {
        std::error_code ec;
        // The error_code overload reports failure through ec instead of throwing, which would end
        // the program from inside a destructor.
        std::filesystem::remove_all(content, ec);
    }

    engine::Camera& MakeCamera() {
        auto& o = SceneObject::Create("Main Camera");
        o.tag = engine::Camera::kMainTag;
        auto& c = o.AddComponent<engine::Camera>();
        c.background = Color::Black();
        return c;
    }
    // Adds a square sprite with no image, centred on (x, y). Size is in world units: the default 2
    // covers 20 by 20 pixels.
    SpriteRenderer& Solid(float x, float y, Color color, float size = 2.f) {
        auto& o = SceneObject::Create("Sprite");
        o.GetTransform().localPosition = {x, y, 0.f};
        auto& s = o.AddComponent<SpriteRenderer>();
        s.color = color;
        s.size = {size, size};
        return s;
    }
    // The unchecked downcast relies on Options having installed the SdlRenderer.
    engine::SdlRenderer& Renderer() { return static_cast<engine::SdlRenderer&>(h.GetEngine().GetRenderer()); }
    engine::SurfacePtr Frame() {
        h.Render();
        return Renderer().ReadPixels();
    }
    // World point → pixel of the last frame.
    static uint32_t At(SDL_Surface* s, int x, int y) {
        // pitch is the length of a row in bytes and may exceed 4 * w, so the row offset is added
        // to a byte pointer before the cast to pixels. There is no bounds check: x and y must lie
        // inside the surface.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    uint32_t WorldPixel(SDL_Surface* s, float wx, float wy) {
        // World (3, 2) becomes pixel (96 + 30, 54 - 20) = (126, 34). The camera's present state is
        // used, so it must not change between Frame and the lookup. Points need to stay within
        // about 9.6 units of the origin across and 5.4 up or down.
        engine::Vec2 p = camera.WorldToScreenPoint({wx, wy, 0.f});
        return At(s, static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // A PNG of `w`x`h` whose left half is red and right half blue.
    std::string WritePng(const char* name, int w, int h) {
        engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                    x < w / 2 ? kRed : kBlue;
        IMG_SavePNG(s.get(), (content / name).string().c_str());
        // Only the bare name is returned, since sprites are looked up relative to the content
        // directory.
        return name;
    }
};

TEST_F(Drawing, CameraClearsToItsBackground) {
    camera.background = {0.f, 1.f, 0.f, 1.f};
    auto f = Frame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(At(f.get(), 0, 0), kGreen);
    EXPECT_EQ(At(f.get(), 191, 107), kGreen);
}

TEST_F(Drawing, SpritesSortByLayerThenOrderThenCreation) {
    camera.orthographicSize = 5.4f;
    // Both sprites cover the origin, so the pixel there tells which one was drawn last.
    auto& a = Solid(0, 0, {1, 0, 0, 1});
    auto& b = Solid(0, 0, {0, 0, 1, 1});
    auto f = Frame();
    EXPECT_EQ(WorldPixel(f.get(), 0, 0), kBlue);  // created later
    a.sortingOrder = 1;
    f = Frame();
    EXPECT_EQ(WorldPixel(f.get(), 0, 0), kRed);
    b.sortingLayer = 1;
    f = Frame();
    EXPECT_EQ(WorldPixel(f.get(), 0, 0), kBlue);  // layer beats order
    b.GetObject().SetActive(false);
    f = Frame();
    EXPECT_EQ(WorldPixel(f.get(), 0, 0), kRed);
}

TEST_F(Drawing, SpritesFollowTheirTransformAndTint) {
    auto& s = Solid(3, 2, {1, 1, 1, 1}, 1.f);
    s.color = {0, 1, 0, 1};
    auto f = Frame();
    EXPECT_EQ(WorldPixel(f.get(), 3, 2), kGreen);
    EXPECT_EQ(WorldPixel(f.get(), 0, 0), 0xFF000000u);
    // A width of 1 scaled by 4 about x = 3 spans 1 to 5, so 4.5 is now inside. The height still
    // spans 1.5 to 2.5, which leaves 2.8 on the background.
    s.GetTransform().localScale = {4.f, 1.f, 1.f};
    f = Frame();
    EXPECT_EQ(WorldPixel(f.get(), 4.5f, 2), kGreen);
    EXPECT_EQ(WorldPixel(f.get(), 3, 2.8f), 0xFF000000u);
}

TEST_F(Drawing, ImageSpriteDrawsAtItsSizeAndFlips) {
    std::string png = WritePng("halves.png", 40, 20);
    auto& o = SceneObject::Create("Pic");
    auto& s = o.AddComponent<SpriteRenderer>();
    s.SetSprite(png);
    s.pixelsPerUnit = 10.f;  // 4 x 2 units
    auto f = Frame();
    // The picture spans x from -2 to 2, red left of 0 and blue right of it; 2.5 is past its edge.
    EXPECT_EQ(WorldPixel(f.get(), -1.5f, 0), kRed);
    EXPECT_EQ(WorldPixel(f.get(), 1.5f, 0), kBlue);
    EXPECT_EQ(WorldPixel(f.get(), 2.5f, 0), 0xFF000000u);
    s.flipX = true;
    f = Frame();
    EXPECT_EQ(WorldPixel(f.get(), -1.5f, 0), kBlue);
    // A region of the image: its right half only.
    s.flipX = false;
    // The rectangle is in image pixels. 20 by 20 of them at 10 per unit make a 2 by 2 sprite from
    // -1 to 1, so -1.5 falls on the background.
    s.spriteRect = {20, 0, 20, 20};
    f = Frame();
    EXPECT_EQ(WorldPixel(f.get(), -0.5f, 0), kBlue);
    EXPECT_EQ(WorldPixel(f.get(), -1.5f, 0), 0xFF000000u);
    EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, "halves.png"));
}

TEST_F(Drawing, MissingImageDrawsACheckerAndLogsOnce) {
    auto& s = Solid(0, 0, Color::White(), 4.f);
    s.sprite = "art/nowhere/missing.png";
    auto f = Frame();
    // The second frame asks for the same missing file again; the failed load must be remembered,
    // or the log would grow every frame.
    f = Frame();
    EXPECT_EQ(h.log.Count("art/nowhere/missing.png"), 1);
    // Magenta and black squares over the sprite's area.
    bool magenta = false, black = false;
    for (float x = -1.9f; x < 1.9f; x += 0.25f) {
        uint32_t p = WorldPixel(f.get(), x, 0.1f);
        magenta = magenta || p == 0xFFFF00FFu;
        black = black || p == 0xFF000000u;
    }
    EXPECT_TRUE(magenta);
    EXPECT_TRUE(black);
    // The same missing image in the UI is not reported again.
    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& node = SceneObject::Create("Icon", &canvas);
    node.AddComponent<engine::RectTransform>();
    node.AddComponent<engine::Image>().sprite = "art/nowhere/missing.png";
    Frame();
    EXPECT_EQ(h.log.Count("art/nowhere/missing.png"), 1);
}

TEST_F(Drawing, UiDrawsOverTheWorldInCanvasOrder) {
    // 20 units is more than the 19.2 by 10.8 view, so red shows wherever the UI leaves a gap.
    Solid(0, 0, {1, 0, 0, 1}, 20.f);
    auto& back = SceneObject::Create("Back");
    back.AddComponent<engine::Canvas>().sortingOrder = 5;
    auto& front = SceneObject::Create("Front");
    front.AddComponent<engine::Canvas>().sortingOrder = 1;
    auto fill = [](SceneObject& parent, Color c) -> engine::Image& {
        auto& o = SceneObject::Create("Fill", &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the image over its whole parent
        // canvas.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {};
        auto& img = o.AddComponent<engine::Image>();
        img.color = c;
        return img;
    };
    auto& low = fill(front, {0, 1, 0, 1});
    fill(back, {0, 0, 1, 1});
    auto f = Frame();
    EXPECT_EQ(At(f.get(), 96, 54), kBlue);  // sorting order 5 is on top
    back.SetActive(false);
    f = Frame();
    EXPECT_EQ(At(f.get(), 96, 54), kGreen);
    // A faded group lets the world through.
    front.AddComponent<engine::CanvasGroup>().alpha = 0.f;
    f = Frame();
    EXPECT_EQ(At(f.get(), 96, 54), kRed);
    // A left-to-right fill covers only its share.
    front.GetComponent<engine::CanvasGroup>()->alpha = 1.f;
    low.type = engine::ImageType::Filled;
    low.fillAmount = 0.25f;
    f = Frame();
    // A quarter of 192 pixels is 48, so x = 20 is filled and x = 100 shows the red world.
    EXPECT_EQ(At(f.get(), 20, 54), kGreen);
    EXPECT_EQ(At(f.get(), 100, 54), kRed);
}

TEST_F(Drawing, UiTextIsDrawnInsideItsRect) {
    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& o = SceneObject::Create("Label", &canvas);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.sizeDelta = {180, 60};
    auto& t = o.AddComponent<engine::Text>();
    t.text = "中文 Abc";
    t.fontSize = 30;
    t.color = {1, 1, 0, 1};
    auto f = Frame();
    int lit = 0, outside = 0;
    // Taking the rectangle from ScreenRect keeps the check independent of how the canvas scales
    // its units to pixels.
    engine::Rect r = rt.ScreenRect();
    for (int y = 0; y < 108; ++y)
        for (int x = 0; x < 192; ++x) {
            if (At(f.get(), x, y) == 0xFF000000u)
                continue;
            (r.Contains({static_cast<float>(x), static_cast<float>(y)}) ? lit : outside)++;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(outside, 0);
    // Changing the text renders the new one; the old texture is dropped after a while.
    t.text = "繁體";
    Frame();
    // The old text's texture is still cached one frame after its last use. The new text is drawn
    // in each of the 130 frames that follow, so only its entry survives.
    EXPECT_EQ(Renderer().Texts()->Size(), 2u);
    for (int i = 0; i < 130; ++i)
        Frame();
    EXPECT_EQ(Renderer().Texts()->Size(), 1u);
}

TEST_F(Drawing, ScreenshotIsAPng) {
    Solid(0, 0, {1, 0, 0, 1});
    h.Render();
    auto path = content / "shot.png";
    ASSERT_TRUE(h.GetEngine().GetRenderer().SaveScreenshot(path));
    // Loading the file back proves that a readable PNG of the full frame size was written.
    engine::SurfacePtr png(IMG_Load(path.string().c_str()));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 192);
    EXPECT_EQ(png->h, 108);
}

TEST(NullRenderer, CannotTakeScreenshots) {
    engine::testing::Headless h;
    h.Render();
    // Failure is reported twice over: false to the caller, and an error naming the path in the
    // log.
    EXPECT_FALSE(h.GetEngine().GetRenderer().SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "/tmp/never.png"));
}

}  // namespace
