/*
 * Tests that an image lets the pointer through where its pixels fall below an alpha threshold. The
 * fixture writes a tiny PNG, shows it over a plain image of the same size, and the tests ask by
 * raycast or by click which of the two was hit. Changing the threshold or the sprite region
 * between raycasts takes effect at once.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/SpritePixels.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::SceneObject;

// An 8x4 picture: the left half opaque, the right half at alpha 64 (0.25) except its top-right
// pixel, which is fully clear.
class AlphaHit : public ::testing::Test {
  protected:
    // The process id keeps test runs going side by side from deleting each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("emberwake-alpha-" + std::to_string(::getpid()));
    std::filesystem::path file = dir / "half.png";
    // Members are set up in the order they are declared: Make() uses dir and file, so it has to
    // stay below them.
    bool made = Make();
    engine::testing::Headless h;
    SceneObject* below = nullptr;
    engine::Image* image = nullptr;

    // Drops the loaded pixels along with the file they came from. The error code form of
    // remove_all reports failure without throwing, which a destructor must not do.
    ~AlphaHit() override {
        engine::SpritePixels::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool Make() {
        std::filesystem::create_directories(dir);
        engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < 4; ++y) {
            // The pitch is the row length in bytes and may include padding, so the row is found in
            // bytes before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < 8; ++x)
                row[x] = x < 4 ? 0xFFFFFFFFu : 0x40FFFFFFu;
        }
        // Index 7 is the last pixel of the top row.
        reinterpret_cast<uint32_t*>(s->pixels)[7] = 0x00FFFFFFu;
        return IMG_SavePNG(s.get(), file.string().c_str()) == 0;
    }
    // The picture over a plain box, both 800x400 and centred: each source pixel is 100x100 on screen,
    // the picture spans x 560..1360, y 340..740.
    void Build(float threshold, std::string sprite) {
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // Made before the picture, because later siblings lie on top.
        below = &SceneObject::Create("Below", &canvas);
        below->AddComponent<engine::RectTransform>().sizeDelta = {800, 400};
        below->AddComponent<engine::Image>();
        auto& top = SceneObject::Create("Picture", &canvas);
        top.AddComponent<engine::RectTransform>().sizeDelta = {800, 400};
        image = &top.AddComponent<engine::Image>();
        image->sprite = std::move(sprite);
        image->alphaHitTestMinimumThreshold = threshold;
    }
};

TEST_F(AlphaHit, PixelsBelowTheThresholdLetThePointerThrough) {
    ASSERT_TRUE(made);
    Build(0.5f, file.string());
    SceneObject* picture = &image->GetObject();
    struct Case {
        float x, y;
        float threshold;
        bool hitsPicture;
    };
    // A point's column is (x - 560) / 100 rounded down: 1000 gives 4, the first translucent one,
    // and 1350 gives 7, with y 345 in row 0. 959 and 961 fall on either side of the edge between
    // columns 3 and 4. Alpha 64 of 255 is about 0.251, just enough for a threshold of 0.25.
    for (Case c : {Case{600, 400, 0.5f, true},  // opaque
                   {1000, 500, 0.5f, false},    // 0.25 < 0.5
                   {1000, 500, 0.2f, true},     // 0.25 >= 0.2
                   {1000, 500, 0.25f, true},    // at the threshold counts
                   {1350, 345, 0.1f, false},    // the clear corner
                   {1350, 345, 0.f, true},      // no threshold: the rectangle decides
                   {959, 540, 0.5f, true},      // last opaque column
                   {961, 540, 0.5f, false}}) {  // first translucent one
        image->alphaHitTestMinimumThreshold = c.threshold;
        SceneObject* hit = engine::UiSystem::Raycast({c.x, c.y});
        EXPECT_EQ(hit, c.hitsPicture ? picture : below) << c.x << "," << c.y << " at " << c.threshold;
    }
}

TEST_F(AlphaHit, ARegionOfThePictureIsTestedWithItsOwnPixels) {
    ASSERT_TRUE(made);
    Build(0.5f, file.string());
    image->spriteRect = {4, 0, 4, 4};  // only the translucent half, stretched over the rectangle
    // 600 lies over column 4 of the file now. With the whole picture shown it would be column 0,
    // which is opaque.
    EXPECT_EQ(engine::UiSystem::Raycast({600, 400}), below);
    image->spriteRect = {0, 0, 4, 4};
    // The reverse: 1300 lies over opaque column 3 instead of translucent column 7.
    EXPECT_EQ(engine::UiSystem::Raycast({1300, 700}), &image->GetObject());
}

TEST_F(AlphaHit, ClicksOnClearPixelsReachTheButtonBelow) {
    ASSERT_TRUE(made);
    Build(0.5f, file.string());
    int clicks = 0;
    auto& b = below->AddComponent<engine::Button>();
    auto c = b.onClick.Connect([&] { ++clicks; });
    // Column 6, alpha 0.25 against a threshold of 0.5, so the click passes through.
    h.Click(1200, 600);
    EXPECT_EQ(clicks, 1);
    // Column 1 is opaque: the picture takes this click and the button's count stays.
    h.Click(700, 600);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AlphaHit, UnreadablePixelsFallBackToTheRectangleOnce) {
    Build(0.5f, (dir / "missing.png").string());
    // Both points would be translucent in the real picture. With no pixels to test, the rectangle
    // decides, and the failure is logged once, not on each raycast.
    EXPECT_EQ(engine::UiSystem::Raycast({1000, 500}), &image->GetObject());
    EXPECT_EQ(engine::UiSystem::Raycast({1100, 500}), &image->GetObject());
    EXPECT_EQ(h.log.Count("missing.png"), 1);
}

}  // namespace
