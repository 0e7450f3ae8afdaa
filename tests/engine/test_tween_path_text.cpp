/*
 * Tests path curves, tweens that move objects along them, and the reveal of text one character at
 * a time. The curve and the reveal are checked directly as values, while the path tweens and the
 * typewriter need a Headless engine made first, which they step by frames before reading the
 * object back. Frames stand for time at 60 per second, so 15 frames are a quarter of a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

using engine::Ease;
using engine::PathCurve;
using engine::PathOrient;
using engine::PathType;
using engine::SceneObject;
using engine::Vec3;
namespace tween = engine::tween;

// Checks each axis on its own, so a failure shows which one is off.
void ExpectNear(Vec3 got, Vec3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// ---------------------------------------------------------------- path curves

TEST(TweenPathCurve, LinearWalksByDistance) {
    PathCurve c({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear);
    // 3 along x plus 4 along y.
    EXPECT_FLOAT_EQ(c.Length(), 7.f);
    struct Point {
        float t;
        Vec3 at;
        Vec3 dir;
    };
    // t is a share of the length, not of the point count: 0.25 of 7 is 1.75, still on the first
    // leg, and 0.5 of 7 is 3.5, which is all 3 of that leg and 0.5 up the next. Values outside
    // 0..1 stop at the ends and keep the direction found there.
    const Point points[] = {
        {0.f, {0, 0, 0}, {1, 0, 0}}, {0.25f, {1.75f, 0, 0}, {1, 0, 0}}, {0.5f, {3, 0.5f, 0}, {0, 1, 0}},
        {1.f, {3, 4, 0}, {0, 1, 0}}, {2.f, {3, 4, 0}, {0, 1, 0}},       {-1.f, {0, 0, 0}, {1, 0, 0}},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.t);
        ExpectNear(c.PointAt(p.t), p.at);
        ExpectNear(c.DirectionAt(p.t), p.dir);
    }
}

TEST(TweenPathCurve, CatmullRomPassesThroughEveryPoint) {
    std::vector<Vec3> pts{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    PathCurve c(pts, PathType::CatmullRom);
    ExpectNear(c.PointAt(0.f), pts.front());
    ExpectNear(c.PointAt(1.f), pts.back());
    // Longer than the straight segments, since it bends through them.
    EXPECT_GT(c.Length(), PathCurve(pts, PathType::Linear).Length());
    for (const Vec3& p : pts) {
        // Where along t an inner point is met is not known here, so 1001 samples are scanned for
        // the closest. The 0.02 leaves room for the gap between two samples.
        float best = 1e9f;
        for (int i = 0; i <= 1000; ++i)
            best = std::min(best, Vec3::Distance(c.PointAt(i / 1000.f), p));
        EXPECT_LT(best, 0.02f) << p.x;
    }
}

TEST(TweenPathCurve, DegeneratePathsGiveNoNaN) {
    // No points, one point, a path of zero length and a path whose first leg has zero length: each
    // one tempts the sampling into a division by zero.
    const std::vector<std::vector<Vec3>> paths = {
        {},
        {{1, 1, 0}},
        {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}},
    };
    for (PathType type : {PathType::Linear, PathType::CatmullRom})
        for (const auto& pts : paths) {
            PathCurve c(pts, type);
            for (float t : {0.f, 0.5f, 1.f}) {
                EXPECT_TRUE(Finite(c.PointAt(t)));
                EXPECT_TRUE(Finite(c.DirectionAt(t)));
            }
        }
    // A path that waits at its start still knows where it is heading.
    ExpectNear(PathCurve({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, PathType::Linear).DirectionAt(0.f), {1, 0, 0});
}

// ---------------------------------------------------------------- path tweens

class TweenPaths : public ::testing::Test {
  protected:
    engine::testing::Headless h;
};

TEST_F(TweenPaths, StartsWhereTheObjectIsWhenItPlays) {
    auto& t = SceneObject::Create("Blade").GetTransform();
    // The list holds only the points to go to; the starting point is not part of it.
    tween::Path(t, {{3, 0, 0}, {3, 4, 0}}, 1.f, PathType::Linear, PathOrient::Up).SetEase(Ease::Linear);
    t.SetPosition({-1, 0, 0});  // moved after the tween was made: the path begins here, 4 + 4 long
    h.RunFrames(15);
    // A quarter of the 8 units is 2, so x goes from -1 to 1.
    ExpectNear(t.Position(), {1, 0, 0});
    EXPECT_NEAR(t.Rotation(), -90.f, 1e-3f);  // up axis along +x
    h.RunFrames(30);
    // Three quarters is 6 units: 4 along x, then 2 up. The up axis now follows +y, hence no
    // rotation.
    ExpectNear(t.Position(), {3, 2, 0});
    EXPECT_NEAR(t.Rotation(), 0.f, 1e-3f);
    h.RunFrames(15);
    ExpectNear(t.Position(), {3, 4, 0});
    EXPECT_FLOAT_EQ(tween::PathLength({-1, 0, 0}, {{3, 0, 0}, {3, 4, 0}}), 8.f);
}

TEST_F(TweenPaths, LocalPathOrientsItsRightAxisUnderAParent) {
    auto& parent = SceneObject::Create("Parent");
    // The offset makes local and world results differ, so a mix-up of the two would show.
    parent.GetTransform().localPosition = {10, 10, 0};
    auto& child = SceneObject::Create("Child", &parent).GetTransform();
    tween::LocalPath(child, {{0, -2, 0}}, 0.5f, PathType::CatmullRom, PathOrient::Right)
        .SetEase(Ease::Linear);
    h.RunFrames(15);
    // Half of the 0.5 seconds covers 1 of the 2 units down. Pointing the right axis along -y takes
    // a turn of -90 degrees.
    ExpectNear(child.localPosition, {0, -1, 0});
    EXPECT_NEAR(child.localEulerAngles.z, -90.f, 1e-3f);
    h.RunFrames(15);
    // The parent's (10, 10) plus the local (0, -2).
    ExpectNear(child.Position(), {10, 8, 0});
}

// ---------------------------------------------------------------- typewriter

TEST(TweenTextReveal, CountsCodePointsAndKeepsTagsWhole) {
    struct Case {
        const char* text;
        bool rich;
        size_t count;
        size_t n;
        const char* prefix;
    };
    // With rich text on, a tag counts for nothing and comes out whole with the character after it:
    // one character of the coloured text brings the opening tag, and the closing tag waits for the
    // second. With it off, the markup counts too: 15 + 1 + 8 + 1 = 25. Asking for 9 of 5
    // characters gives the whole text.
    const Case cases[] = {
        {"你好，世界", true, 5, 2, "你好"},
        {"你好，世界", true, 5, 0, ""},
        {"你好，世界", true, 5, 9, "你好，世界"},
        {"<color=#ff0000>火</color>焰", true, 2, 1, "<color=#ff0000>火"},
        {"<color=#ff0000>火</color>焰", true, 2, 2, "<color=#ff0000>火</color>焰"},
        {"<color=#ff0000>火</color>焰", false, 25, 1, "<"},
        {"a < b", true, 5, 3, "a <"},  // a lone '<' is a character
        {"<>x", true, 3, 1, "<"},
        {"", true, 0, 1, ""},
        {"\xE4\xBDx", true, 3, 2, "\xE4\xBD"},  // broken bytes are shown one by one, never dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextReveal r(c.text, c.rich);
        EXPECT_EQ(r.Count(), c.count);
        EXPECT_EQ(r.Prefix(c.n), c.prefix);
    }
}

TEST(TweenTypewriter, TypesChineseOneCharacterAtATime) {
    engine::testing::Headless h;
    auto& label = SceneObject::Create("Bubble").AddComponent<engine::Text>();
    // The old text must be gone by the first update, or it would head the recorded list.
    label.text = "旧的";
    std::vector<std::string> shown;
    // Six characters in 18 frames stay up for several frames each, so only changes are kept: the
    // empty text and six prefixes.
    tween::Typewriter(label, "點擊這裡開始", 0.3f).OnUpdate([&] {
        if (shown.empty() || shown.back() != label.text)
            shown.push_back(label.text);
    });
    h.RunFrames(18);
    const std::vector<std::string> expected = {"",         "點",         "點擊",        "點擊這",
                                               "點擊這裡", "點擊這裡開", "點擊這裡開始"};
    EXPECT_EQ(shown, expected);
}

TEST(TweenTypewriter, StopsWhenItsTextIsDestroyed) {
    engine::testing::Headless h;
    auto& o = SceneObject::Create("Bubble");
    auto& label = o.AddComponent<engine::Text>();
    engine::Tween t = tween::Typewriter(label, "三个字", 1.f);
    // Only 7 of the tween's 60 frames run in this test, so it cannot have ended by finishing.
    h.RunFrames(5);
    SceneObject::Destroy(o);
    h.RunFrames(2);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
