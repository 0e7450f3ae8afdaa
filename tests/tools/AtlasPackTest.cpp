/*
 * Packs generated images into one atlas page and reads the pixels back, then checks the JSON
 * description and the settings files that steer the packing. Solid writes a colour into bytes and
 * PixelAt rebuilds it in the same byte order, so the two must change together. The settings tests
 * work on real files in a temporary folder that is created before and removed after each test.
 * Failures are expected as a false return plus a message naming the limit or the file.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "atlas_pack_core.h"

namespace {

namespace fs = std::filesystem;
using atlaspack::Image;

// A solid image whose left column is `edge` and the rest `fill` (ABGR little-endian bytes).
Image Solid(const std::string& name, int w, int h, uint32_t fill, uint32_t edge) {
    // The cast comes before the multiplication so that the byte count is computed in size_t and
    // not in int.
    Image img{name, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The lowest byte goes first, so 0xFF0000FF is stored as FF 00 00 FF, an opaque red in
            // RGBA order.
            uint32_t c = x == 0 ? edge : fill;
            for (int k = 0; k < 4; ++k)
                img.rgba[(static_cast<size_t>(y) * w + x) * 4 + k] = static_cast<uint8_t>(c >> (8 * k));
        }
    return img;
}

uint32_t PixelAt(const atlaspack::Packed& p, int x, int y) {
    uint32_t c = 0;
    for (int k = 0; k < 4; ++k)
        c |= static_cast<uint32_t>(p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + k]) << (8 * k);
    return c;
}

TEST(AtlasPack, SpritesKeepTheirPixelsApartWithPaddingAndExtrudedEdges) {
    // Sizes grow from 10x8 to 43x30, so the packer has to place unequal rectangles. Adding i gives
    // each sprite its own fill, which exposes a pixel taken from the wrong sprite; the green left
    // edge is shared by all.
    std::vector<Image> images;
    for (int i = 0; i < 12; ++i)
        images.push_back(Solid("s" + std::to_string(i), 10 + i * 3, 8 + i * 2, 0xFF0000FFu + i, 0xFF00FF00u));
    atlaspack::FolderSettings settings;
    settings.pivots["s3"] = {0.25f, 0.0f};
    settings.spriteZoom["s5"] = 0.5;
    atlaspack::Packed p;
    std::string err;
    ASSERT_TRUE(atlaspack::Pack(images, settings, p, err)) << err;
    ASSERT_EQ(p.sprites.size(), images.size());
    // A power of two has a single bit set, so clearing the lowest bit leaves 0: 256 & 255 is 0,
    // but 192 & 191 is 128.
    EXPECT_EQ(p.width & (p.width - 1), 0);  // power-of-two page
    EXPECT_EQ(p.height & (p.height - 1), 0);
    for (size_t i = 0; i < images.size(); ++i) {
        const atlaspack::Placed& a = p.sprites.at(images[i].name);
        // This holds for s5 too, although its zoom is 0.5: packing does not resample, and the zoom
        // appears only in the JSON scale.
        EXPECT_EQ(a.w, images[i].w);
        EXPECT_EQ(a.h, images[i].h);
        // The sprite itself, and its left edge repeated one pixel outward.
        EXPECT_EQ(PixelAt(p, a.x + a.w - 1, a.y + a.h - 1), 0xFF0000FFu + i);
        EXPECT_EQ(PixelAt(p, a.x - 1, a.y), 0xFF00FF00u);
        // The diagonal neighbour of the last pixel, so the repeated rim has to fill the corners as
        // well as the sides.
        EXPECT_EQ(PixelAt(p, a.x + a.w, a.y + a.h), 0xFF0000FFu + i);
        for (size_t j = 0; j < i; ++j) {
            const atlaspack::Placed& b = p.sprites.at(images[j].name);
            // Extruded rims plus padding never touch.
            const int gap = 2 * (1 + settings.padding) - 1;
            // Being apart on one axis is enough. Each sprite brings a one-pixel rim and its
            // padding, and the strict < makes up for the -1 in gap: with padding 2, gap is 5 and
            // the sprites must lie at least 6 pixels apart.
            bool apart = a.x + a.w + gap < b.x || b.x + b.w + gap < a.x || a.y + a.h + gap < b.y ||
                         b.y + b.h + gap < a.y;
            EXPECT_TRUE(apart) << images[i].name << " touches " << images[j].name;
        }
    }
    EXPECT_FLOAT_EQ(p.sprites.at("s3").pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(p.sprites.at("s4").pivot.x, 0.5f);

    nlohmann::json j = nlohmann::json::parse(atlaspack::AtlasJson(p));
    EXPECT_EQ(j["sprites"]["s3"]["x"], p.sprites.at("s3").x);
    EXPECT_FLOAT_EQ(j["sprites"]["s3"]["pivotY"].get<float>(), 0.f);
    EXPECT_FLOAT_EQ(j["pixelsPerUnit"].get<float>(), 100.f);
    // A sprite without its own zoom carries no scale and relies on the atlas-wide 100; s5 gets 100
    // * 0.5 = 50.
    EXPECT_FALSE(j["sprites"]["s4"].contains("pixelsPerUnit"));
    EXPECT_FLOAT_EQ(j["sprites"]["s5"]["pixelsPerUnit"].get<float>(), 50.f);
}

TEST(AtlasPack, TooLargeASetIsAnErrorNotATruncatedAtlas) {
    atlaspack::FolderSettings settings;
    settings.maxSize = 128;
    atlaspack::Packed p;
    std::string err;
    // Two 100-pixel squares need 200 pixels along one axis, so they cannot share a 128-pixel page
    // even though each fits alone.
    EXPECT_FALSE(atlaspack::Pack({Solid("a", 100, 100, 1, 1), Solid("b", 100, 100, 1, 1)}, settings, p, err));
    EXPECT_NE(err.find("128"), std::string::npos);
}

class AtlasSettings : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("emberwake-atlas-settings-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before ReadSettings opens it.
    void Write(const char* file, const char* text) { std::ofstream(dir / file) << text; }
};

TEST_F(AtlasSettings, MissingFilesKeepDefaultsAndGoodOnesApply) {
    atlaspack::FolderSettings s;
    std::string err;
    ASSERT_TRUE(atlaspack::ReadSettings(dir, s, err)) << err;
    EXPECT_DOUBLE_EQ(s.zoom, 1.0);
    EXPECT_TRUE(s.pivots.empty());
    // The folder zoom of 0.5 applies to unlisted sprites such as "tile", while the entry for
    // "icon" replaces it and is not multiplied with it.
    Write("raster.json", R"({"zoom": 0.5, "sprites": {"icon": 1}})");
    Write("pivots.json", R"({"body": {"pivotX": 0.5, "pivotY": 0.08}})");
    ASSERT_TRUE(atlaspack::ReadSettings(dir, s, err)) << err;
    EXPECT_DOUBLE_EQ(s.ZoomOf("tile"), 0.5);
    EXPECT_DOUBLE_EQ(s.ZoomOf("icon"), 1.0);
    EXPECT_FLOAT_EQ(s.pivots.at("body").y, 0.08f);
}

TEST_F(AtlasSettings, MalformedFilesAreErrorsNamingTheFile) {
    struct Case {
        const char* file;
        const char* text;
    };
    // The cases cover broken syntax, a zoom of zero, a wrong type, a negative sprite zoom, a
    // missing pivotY and an array in place of an object.
    const Case cases[] = {
        {"raster.json", "{zoom"},
        {"raster.json", R"({"zoom": 0})"},
        {"raster.json", R"({"zoom": "half"})"},
        {"raster.json", R"({"sprites": {"icon": -1}})"},
        {"pivots.json", R"({"body": {"pivotX": 0.5}})"},
        {"pivots.json", R"({"body": [0.5, 0.5]})"},
    };
    for (const Case& c : cases) {
        // Both files go before each case. A broken raster.json left from an earlier case could
        // otherwise fail the pivots cases and put the wrong file name in the error.
        fs::remove(dir / "raster.json");
        fs::remove(dir / "pivots.json");
        Write(c.file, c.text);
        atlaspack::FolderSettings s;
        std::string err;
        EXPECT_FALSE(atlaspack::ReadSettings(dir, s, err)) << c.text;
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
    }
}

}  // namespace
