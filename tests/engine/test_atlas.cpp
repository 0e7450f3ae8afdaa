/*
 * Tests the path from a sprite reference to pixels: splitting a name into atlas and sprite,
 * loading an atlas description, finding atlases in a list of folders, and cutting sprites into
 * textures. The fixtures write a small atlas with known colours to a temporary folder. The texture
 * tests draw what the cache returns through a software renderer and compare the colour read back.
 * Failures are expected to give null or a placeholder plus a log line, never a crash.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_render.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using engine::SpriteAtlas;
using engine::SpriteAtlasLibrary;

// Packed as ARGB8888 with alpha in the top byte, the format of both surfaces created below, so
// pixels can be compared as whole integers.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;

// The atlas and sprite names are compared only when the flag is true; for a plain file path they
// are left empty.
struct RefCase {
    const char* ref;
    bool atlas;
    const char* atlasName;
    const char* sprite;
};

// A reference counts when there is text on both sides of the slash and no extension. "Map/150"
// splits into Map and 150, while "art/coin.png" stays a file path, and "Drop/", "/Drop60001" and
// "Drop" each lack a part.
TEST(AtlasReference, OnlyAtlasSlashSpriteWithoutExtensionNamesAnAtlasSprite) {
    const RefCase cases[] = {
        {"Drop/Drop60001", true, "Drop", "Drop60001"},
        {"Map/150", true, "Map", "150"},
        {"Number/red_10", true, "Number", "red_10"},
        {"ui/icons/coin.png", false, "", ""},
        {"art/coin.png", false, "", ""},
        {"Drop/", false, "", ""},
        {"/Drop60001", false, "", ""},
        {"Drop", false, "", ""},
        {"", false, "", ""},
    };
    for (const RefCase& c : cases) {
        std::string atlas, sprite;
        EXPECT_EQ(SpriteAtlasLibrary::SplitReference(c.ref, atlas, sprite), c.atlas) << c.ref;
        if (c.atlas) {
            EXPECT_EQ(atlas, c.atlasName);
            EXPECT_EQ(sprite, c.sprite);
        }
    }
}

// A folder with a two-sprite atlas: a 4x4 red square at (0,0) and a 4x4 green one at (6,0).
class AtlasFolder : public ::testing::Test {
  protected:
    fs::path dir = enginetest::MakeTempDir("atlas");
    engine::LogCapture log;

    ~AtlasFolder() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Writes a description and its page under one base name, since the page is looked up beside
    // the JSON. Red takes its density from the atlas and gives its own pivot, green does the
    // reverse, and flat has no width and must be refused.
    void WriteAtlas(const fs::path& where, const std::string& name) {
        enginetest::WriteFile(where / (name + ".json"),
                              R"({"pixelsPerUnit": 50, "sprites": {
                                   "red": {"x": 0, "y": 0, "w": 4, "h": 4, "pivotX": 0.5, "pivotY": 0.1},
                                   "green": {"x": 6, "y": 0, "w": 4, "h": 4, "pixelsPerUnit": 100},
                                   "flat": {"x": 0, "y": 0, "w": 0, "h": 4}}})");
        // Ten columns by four rows: 0 to 4 are red and 5 to 9 green. The sprites take columns 0 to
        // 3 and 6 to 9, which leaves a spare column of the matching colour beside each, so a
        // neighbour blended in at the edge does not change the colour.
        engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 10, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                    x < 5 ? kRed : kGreen;
        IMG_SavePNG(s.get(), (where / (name + ".png")).string().c_str());
    }
};

TEST_F(AtlasFolder, DescriptionGivesRectsPivotsAndDensity) {
    WriteAtlas(dir, "Tiny");
    auto atlas = SpriteAtlas::Load(dir / "Tiny.json");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Name(), "Tiny");
    EXPECT_EQ(atlas->ImagePath(), dir / "Tiny.png");
    EXPECT_FLOAT_EQ(atlas->PixelsPerUnit(), 50.f);
    const engine::AtlasSprite* red = atlas->Find("red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->w, 4);
    EXPECT_FLOAT_EQ(red->pivotY, 0.1f);
    const engine::AtlasSprite* green = atlas->Find("green");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->x, 6);
    EXPECT_FLOAT_EQ(green->pivotX, 0.5f);  // default: centre
    EXPECT_FLOAT_EQ(green->pivotY, 0.5f);
    EXPECT_FLOAT_EQ(red->pixelsPerUnit, 50.f);     // the atlas's
    EXPECT_FLOAT_EQ(green->pixelsPerUnit, 100.f);  // its own
    // A sprite without area is dropped with a line; the others stay.
    EXPECT_EQ(atlas->Find("flat"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "flat"));
    EXPECT_EQ(atlas->Count(), 2u);
}

TEST_F(AtlasFolder, BrokenDescriptionsLoadNothing) {
    // Not JSON at all, an array instead of an object, sprites of the wrong type, and an object
    // without sprites.
    const char* broken[] = {"{not json", "[1, 2]", R"({"sprites": 3})", R"({"frames": {}})"};
    for (const char* text : broken) {
        enginetest::WriteFile(dir / "Bad.json", text);
        log.Clear();
        EXPECT_EQ(SpriteAtlas::Load(dir / "Bad.json"), nullptr) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad.json")) << text;
    }
    EXPECT_EQ(SpriteAtlas::Load(dir / "Absent.json"), nullptr);
}

// Only the second folder holds the atlas, so finding it shows that the search goes on past a
// folder without it.
TEST_F(AtlasFolder, LibrarySearchesFoldersInOrderAndReportsAMissingAtlasOnce) {
    WriteAtlas(dir / "second", "Tiny");
    SpriteAtlasLibrary lib({dir / "first", dir / "second"});
    const SpriteAtlas* a = lib.Get("Tiny");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ImagePath(), dir / "second" / "Tiny.png");
    // The same address shows that the library keeps the atlas it read; callers hold plain pointers
    // into it.
    EXPECT_EQ(lib.Get("Tiny"), a);  // read once

    EXPECT_EQ(lib.Get("Nowhere"), nullptr);
    EXPECT_EQ(lib.Get("Nowhere"), nullptr);
    EXPECT_EQ(log.Count("atlas Nowhere not found"), 1);
}

// The cache cuts each sprite out of the page; read back through a software renderer.
class AtlasTextures : public AtlasFolder {
  protected:
    // Must be declared before the renderer, which draws into this surface. The destructor body
    // destroys the renderer first, and the surface is freed after it as a member.
    engine::SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());

    ~AtlasTextures() override { SDL_DestroyRenderer(renderer); }
    // Stretches the texture over the whole 16 by 16 target and reads the pixel at (8, 8), well
    // away from the edges.
    uint32_t DrawnCentre(SDL_Texture* tex) {
        // Clearing to black first keeps the colour of an earlier draw from passing as this one's.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect to{0, 0, 16, 16};
        SDL_RenderCopy(renderer, tex, nullptr, &to);
        // SDL may queue draw commands; presenting runs them, so the pixels are in the surface
        // before it is read.
        SDL_RenderPresent(renderer);
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) +
                                                 8 * target->pitch)[8];
    }
};

TEST_F(AtlasTextures, SpriteReferenceGivesThatRegionWithItsPivot) {
    WriteAtlas(dir, "Tiny");
    ASSERT_TRUE(renderer);
    // The content folder and the list of atlas folders are separate arguments; nothing is placed
    // in the content folder, so these sprites can only come from the atlas.
    engine::TextureCache cache(renderer, dir / "content", {dir});
    const engine::TextureInfo& red = cache.Get("Tiny/red");
    ASSERT_FALSE(red.placeholder);
    // The page is at 50 pixels a unit: the 4-pixel sprite stands for 8 reference pixels.
    EXPECT_EQ(red.width, 8);
    EXPECT_EQ(red.height, 8);
    EXPECT_FLOAT_EQ(red.pivotY, 0.1f);
    EXPECT_EQ(DrawnCentre(red.texture), kRed);
    const engine::TextureInfo& green = cache.Get("Tiny/green");
    ASSERT_FALSE(green.placeholder);
    EXPECT_EQ(DrawnCentre(green.texture), kGreen);
    // At 100 pixels a unit the 4 pixels count as 4, where red at 50 counted as 8.
    EXPECT_EQ(green.width, 4);  // rasterised at full density
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "sprite Tiny/"));
}

TEST_F(AtlasTextures, MissingSpriteOrAtlasIsAPlaceholderReportedOncePerName) {
    WriteAtlas(dir, "Tiny");
    ASSERT_TRUE(renderer);
    engine::TextureCache cache(renderer, dir / "content", {dir});
    // The first name has an atlas but no such sprite, the second has no atlas. Asking twice and
    // counting one line shows that the failure is kept by name.
    for (const char* ref : {"Tiny/blue", "Gone/red"}) {
        EXPECT_TRUE(cache.Get(ref).placeholder) << ref;
        EXPECT_TRUE(cache.Get(ref).placeholder) << ref;
        EXPECT_EQ(log.Count(std::string("sprite ") + ref), 1) << ref;
    }
    // A listed sprite whose page lies outside the image (a stale description) is no crash either.
    enginetest::WriteFile(dir / "Stale.json", R"({"sprites": {"far": {"x": 100, "y": 0, "w": 4, "h": 4}}})");
    fs::copy_file(dir / "Tiny.png", dir / "Stale.png");
    // The rectangle starts at x 100 on a page 10 pixels wide, so there is nothing to cut out
    // although the description itself is well formed.
    EXPECT_TRUE(cache.Get("Stale/far").placeholder);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Stale/far"));
}

}  // namespace
