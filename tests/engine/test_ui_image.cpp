/*
 * Checks the geometry engine::BuildImageMesh makes for filled, sprite-region and sliced images.
 * The tests fill in an Image by hand, build a mesh for a target rectangle, a texture size and a
 * scale, and compare its bounds, area or single vertices with numbers worked out beforehand.
 * Bounds and ExpectRect serve positions and texture coordinates alike; in both, y grows downwards.
 * The builder is called directly, so no scene or running engine is involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/ImageMesh.h"

namespace {

using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::Rect;
using engine::UiMesh;

// Spans x 100 to 500 and y 200 to 300. The offset and the unequal sides expose a builder that
// drops the origin or swaps the axes.
constexpr Rect kRect{100, 200, 400, 100};  // screen pixels

// Folds the vertices into their smallest enclosing box, over uv or pos. Indices are not consulted,
// so a vertex that no triangle uses still widens the box. An empty mesh leaves the starting values
// in place and yields a width of -2e9.
Rect Bounds(const UiMesh& m, bool uv) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : m.vertices) {
        engine::Vec2 p = uv ? v.uv : v.pos;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ExpectRect(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.w, b.w, 1e-3f);
    EXPECT_NEAR(a.h, b.h, 1e-3f);
}

// One table row. A screen rectangle of zero width, as {} gives, stands for "nothing is drawn"; uv
// is not looked at then.
struct LinearCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Rect screen;  // expected covered rectangle
    Rect uv;
};

class LinearFill : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearFill, CoversTheFilledPartWithTheMatchingPartOfTheImage) {
    const LinearCase& c = GetParam();
    Image img;
    img.type = ImageType::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    UiMesh m = engine::BuildImageMesh(img, kRect, {1, 1}, 1.f);
    // Has to come before the bounds checks, because an empty mesh has no meaningful bounds to
    // compare.
    if (c.screen.w == 0.f) {
        EXPECT_TRUE(m.indices.empty());
        return;
    }
    ExpectRect(Bounds(m, false), c.screen);
    ExpectRect(Bounds(m, true), c.uv);
}

// A quarter from the right covers 0.25 × 400 = 100 pixels starting at 500 - 100 = 400, with u
// starting at 0.75: the image is cropped, not squeezed. Each name becomes part of a test name, so
// it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ui, LinearFill,
    ::testing::Values(
        LinearCase{"HalfFromLeft", FillMethod::Horizontal, 0, 0.5f, {100, 200, 200, 100}, {0, 0, 0.5f, 1}},
        LinearCase{
            "QuarterFromRight", FillMethod::Horizontal, 1, 0.25f, {400, 200, 100, 100}, {0.75f, 0, 0.25f, 1}},
        LinearCase{"FromBottom", FillMethod::Vertical, 0, 0.3f, {100, 270, 400, 30}, {0, 0.7f, 1, 0.3f}},
        LinearCase{"FromTop", FillMethod::Vertical, 1, 0.3f, {100, 200, 400, 30}, {0, 0, 1, 0.3f}},
        LinearCase{"Full", FillMethod::Horizontal, 0, 1.f, kRect, {0, 0, 1, 1}},
        LinearCase{"AboveOneIsFull", FillMethod::Horizontal, 0, 1.7f, kRect, {0, 0, 1, 1}},
        LinearCase{"ZeroDrawsNothing", FillMethod::Horizontal, 0, 0.f, {}, {}},
        LinearCase{"NegativeDrawsNothing", FillMethod::Horizontal, 0, -0.5f, {}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(ImageMesh, RadialFillSweepsItsAngle) {
    Image img;
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Radial360;
    constexpr Rect square{0, 0, 200, 200};
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false}) {
            img.fillOrigin = origin;
            img.fillClockwise = clockwise;
            // Every eighth of the turn ends on a corner or an edge middle: an eighth of the area each.
            for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 1.f}) {
                img.fillAmount = amount;
                UiMesh m = engine::BuildImageMesh(img, square, {1, 1}, 1.f);
                // An eighth is a right triangle with legs of 100, so 5000 of the 40000. Area alone
                // says nothing about where the sweep starts or which way it turns; the next test
                // pins that for one origin.
                EXPECT_NEAR(m.Area(), amount * 200.f * 200.f, 1.f)
                    << origin << " " << clockwise << " " << amount;
            }
            // Within an eighth the area follows the tangent of the angle.
            img.fillAmount = 0.1f;
            UiMesh m = engine::BuildImageMesh(img, square, {1, 1}, 1.f);
            // A tenth of a turn is 36 degrees, so the triangle's legs are 100 and 100 × tan 36° ≈
            // 72.7. That gives about 3633, not the 4000 a plain share of the square would be.
            EXPECT_NEAR(m.Area(), 0.5f * 100.f * 100.f * std::tan(0.2f * 3.14159265f), 1.f);
        }
}

TEST(ImageMesh, RadialFillStartsAtItsOriginAndTurnsClockwise) {
    Image img;
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = 2;  // top
    img.fillAmount = 0.25f;
    UiMesh m = engine::BuildImageMesh(img, {0, 0, 200, 200}, {1, 1}, 1.f);
    // A clockwise quarter from the top is the top-right quadrant.
    ExpectRect(Bounds(m, false), {100, 0, 100, 100});
}

TEST(ImageMesh, SpriteRegionMapsToItsTexturePart) {
    Image img;
    img.sprite = "atlas.png";
    img.spriteRect = {64, 32, 128, 64};
    UiMesh m = engine::BuildImageMesh(img, kRect, {256, 128}, 1.f);
    // 64 / 256 and 32 / 128 give the corner, 128 / 256 and 64 / 128 the size.
    ExpectRect(Bounds(m, true), {0.25f, 0.25f, 0.5f, 0.5f});
    // A missing image's placeholder is drawn whole.
    UiMesh placeholder = engine::BuildImageMesh(img, kRect, {8, 8}, 1.f, true);
    // Dividing the sprite rectangle by the 8x8 texture would start u at 64 / 8 = 8, far outside
    // the image, so it must be ignored here.
    ExpectRect(Bounds(placeholder, true), {0, 0, 1, 1});
}

TEST(ImageMesh, SlicedKeepsBordersAtTheirSize) {
    Image img;
    img.sprite = "panel.png";
    img.type = ImageType::Sliced;
    img.border = {10, 20, 30, 40};  // left, bottom, right, top in sprite pixels
    constexpr Rect panel{0, 0, 400, 300};
    UiMesh m = engine::BuildImageMesh(img, panel, {100, 100}, 2.f);
    // Nine cells of two triangles each.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(m.Area(), panel.w * panel.h, 1.f);
    // The top-left cell is the border at twice its size, showing the sprite's top-left corner.
    const auto& v = m.vertices;
    // Relies on the vertex order: the top-left cell comes first, and v[0] and v[2] are its
    // opposite corners. Positions carry the scale, 10 × 2 and 40 × 2, while uv does not: 10 / 100
    // and 40 / 100.
    EXPECT_NEAR(v[2].pos.x - v[0].pos.x, 20.f, 1e-3f);
    EXPECT_NEAR(v[2].pos.y - v[0].pos.y, 80.f, 1e-3f);
    EXPECT_NEAR(v[2].uv.x, 0.1f, 1e-4f);
    EXPECT_NEAR(v[2].uv.y, 0.4f, 1e-4f);

    // Borders larger than the rectangle shrink to fit instead of overlapping.
    UiMesh small = engine::BuildImageMesh(img, {0, 0, 40, 60}, {100, 100}, 2.f);
    // Unshrunk borders would need 20 + 60 = 80 across a width of 40 and 40 + 80 = 120 down a
    // height of 60.
    EXPECT_NEAR(small.Area(), 40.f * 60.f, 1.f);
}

}  // namespace
