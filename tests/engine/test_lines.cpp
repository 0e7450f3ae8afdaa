/*
 * Checks the vertices and triangle indices that LineRenderer and TrailRenderer produce. The line
 * tests fill in points, widths and colours and call BuildGeometry directly, so no frame has to
 * run. The trail tests move an object frame by frame, because a trail gathers its points while the
 * engine runs, and then ask for its length, positions or mesh. Both meshes hold two vertices per
 * path point, the one left of the direction of travel first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/StripMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::LineRenderer;
using engine::MeshVertex;
using engine::SceneObject;
using engine::TrailRenderer;
using engine::Vec2;
using engine::Vec3;

void ExpectPos(const MeshVertex& v, Vec2 p) {
    EXPECT_NEAR(v.pos.x, p.x, 1e-5f);
    EXPECT_NEAR(v.pos.y, p.y, 1e-5f);
}

// The engine host h is declared before the object, so it exists when the object is created and is
// torn down after the other members. Both buffers are shared within a test, which clears them
// before building again.
class Lines : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    SceneObject& obj = SceneObject::Create("Line");
    LineRenderer& line = obj.AddComponent<LineRenderer>();
    std::vector<MeshVertex> v;
    std::vector<int> idx;
};

TEST_F(Lines, StraightLineIsAQuadOfItsWidth) {
    line.points = {{0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}};
    line.SetWidth(0.2f);
    line.BuildGeometry(v, idx);
    ASSERT_EQ(v.size(), 4u);
    // Half the width lies on each side of the path: 0.2 gives y = 0.1 on the left and y = -0.1 on
    // the right.
    ExpectPos(v[0], {0.f, 0.1f});
    ExpectPos(v[1], {0.f, -0.1f});
    ExpectPos(v[2], {2.f, 0.1f});
    ExpectPos(v[3], {2.f, -0.1f});
    // Two triangles share the edge 1-2 and wind the same way.
    EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 1, 3, 2}));
}

TEST_F(Lines, CornerGetsAMitreAndWidthAndColourRunAlong) {
    line.points = {{0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {2.f, 2.f, 0.f}};
    line.startWidth = 0.2f;
    line.endWidth = 0.2f;
    line.startColor = {1.f, 0.f, 0.f, 1.f};
    line.endColor = {0.f, 0.f, 1.f, 0.f};
    line.BuildGeometry(v, idx);
    ASSERT_EQ(v.size(), 6u);
    // The right-angle turn: offsets (−0.1, 0.1) and (0.1, −0.1) from the corner.
    ExpectPos(v[2], {1.9f, 0.1f});
    ExpectPos(v[3], {2.1f, -0.1f});
    // The corner lies 2 units along a path of 4, so colour is blended at 0.5: red falls from 1 to
    // 0.5, alpha from 1 to 0.5.
    EXPECT_NEAR(v[2].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(v[2].color.a, 0.5f, 1e-5f);
    // Three points make two segments of six indices each.
    EXPECT_EQ(idx.size(), 12u);

    v.clear(), idx.clear();
    line.startWidth = 0.4f;
    line.endWidth = 0.f;
    line.points = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}};
    line.BuildGeometry(v, idx);
    EXPECT_NEAR(v[2].pos.y, 0.1f, 1e-5f);  // half way: width 0.2
    EXPECT_NEAR(v[4].pos.y, 0.f, 1e-5f);
}

TEST_F(Lines, LocalPointsFollowTheObject) {
    line.useWorldSpace = false;
    line.points = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}};
    line.SetWidth(0.2f);
    obj.GetTransform().localPosition = {5.f, 1.f, 0.f};
    obj.GetTransform().localEulerAngles.z = 90.f;
    line.BuildGeometry(v, idx);
    // The turn of 90 degrees takes (1, 0) to (0, 1), and the offset (5, 1) brings it to (5, 2).
    // Travel now points up, so the left side is at x = 4.9.
    ExpectPos(v[2], {4.9f, 2.f});
    ExpectPos(v[3], {5.1f, 2.f});
}

TEST_F(Lines, DegenerateInputGivesNothingOrSkipsRepeats) {
    struct Case {
        const char* label;
        std::vector<Vec3> points;
        size_t vertices;
    };
    // A repeated point adds no vertices: three points with one repeat count as two, hence 4. In
    // the full turn back the two directions cancel out, so a plain mitre there has no finite
    // length; the corner must still yield its pair of vertices.
    const Case cases[] = {
        {"empty", {}, 0},
        {"one point", {{1.f, 1.f, 0.f}}, 0},
        {"all the same", {{1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}}, 0},
        {"a repeat", {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, 4},
        {"a full turn back", {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        v.clear(), idx.clear();
        line.points = c.points;
        line.BuildGeometry(v, idx);
        EXPECT_EQ(v.size(), c.vertices);
        for (const auto& x : v) {
            EXPECT_TRUE(std::isfinite(x.pos.x) && std::isfinite(x.pos.y));
        }
    }
}

TEST_F(Lines, ClosedLineReturnsToItsStart) {
    line.loop = true;
    line.points = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {0.f, 1.f, 0.f}};
    line.SetWidth(0.2f);
    line.BuildGeometry(v, idx);
    // The four corners plus the start again make five points, two vertices each.
    ASSERT_EQ(v.size(), 10u);
    ExpectPos(v[8], v[0].pos);
    // The square runs counterclockwise, so left is inside. The start is mitred between the last
    // side and the first, like the other corners.
    ExpectPos(v[0], {0.1f, 0.1f});  // the inner corner of the square
}

class Trails : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    SceneObject& obj = SceneObject::Create("Bullet");
    TrailRenderer& trail = obj.AddComponent<TrailRenderer>();

    // Moves before each frame, so the trail sees n separate steps and not one long jump.
    void MoveFrames(int n, Vec2 step) {
        for (int i = 0; i < n; ++i) {
            auto& p = obj.GetTransform().localPosition;
            p = {p.x + step.x, p.y + step.y, 0.f};
            h.RunFrames(1);
        }
    }
};

TEST_F(Trails, KeepsTheLastSecondsOfTravel) {
    trail.time = 0.25f;  // 15 frames
    trail.minVertexDistance = 0.05f;
    // Lets the trail record its starting point before the object moves; ten steps then give eleven
    // positions.
    h.RunFrames(1);
    MoveFrames(10, {0.1f, 0.f});
    EXPECT_NEAR(trail.Length(), 1.f, 1e-4f);
    EXPECT_EQ(trail.Positions().size(), 11u);
    MoveFrames(30, {0.1f, 0.f});
    // Only the last quarter second remains: 15 steps, give or take the frame at the edge.
    EXPECT_NEAR(trail.Length(), 1.5f, 0.11f);
    EXPECT_NEAR(trail.Positions().back().x, 4.f, 1e-4f);
    // Standing still, it shrinks to nothing.
    h.RunSeconds(0.5);
    EXPECT_NEAR(trail.Length(), 0.f, 1e-5f);
}

TEST_F(Trails, MinVertexDistanceThinsPointsButTheHeadIsLive) {
    trail.time = 10.f;
    trail.minVertexDistance = 0.5f;
    h.RunFrames(1);
    // Steps of 0.125 add up exactly in binary, so the fourth lands right on the 0.5 threshold. The
    // head ends at 1.25, only 0.25 past the last kept point, and is reported all the same.
    MoveFrames(10, {0.125f, 0.f});
    auto pts = trail.Positions();
    ASSERT_EQ(pts.size(), 4u);  // 0, 0.5, 1.0 and the head
    EXPECT_NEAR(pts[1].x, 0.5f, 1e-6f);
    EXPECT_NEAR(pts.back().x, 1.25f, 1e-6f);
    EXPECT_NEAR(trail.Length(), 1.25f, 1e-5f);
}

TEST_F(Trails, ClearAndReenableDropTheOldPath) {
    trail.time = 10.f;
    h.RunFrames(1);
    MoveFrames(5, {0.2f, 0.f});
    trail.Clear();
    EXPECT_EQ(trail.Length(), 0.f);
    MoveFrames(2, {0.2f, 0.f});
    // The first frame after Clear starts the path at the new position, so two moves leave a single
    // step of 0.2.
    EXPECT_NEAR(trail.Length(), 0.2f, 1e-4f);
    // A pooled projectile comes back elsewhere: no streak from where it was.
    obj.SetActive(false);
    obj.GetTransform().localPosition = {-5.f, 0.f, 0.f};
    obj.SetActive(true);
    h.RunFrames(1);
    EXPECT_EQ(trail.Length(), 0.f);
}

TEST_F(Trails, FadesFromHeadToTail) {
    trail.time = 10.f;
    trail.startWidth = 0.4f;
    trail.endWidth = 0.f;
    h.RunFrames(1);
    MoveFrames(2, {1.f, 0.f});
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    trail.BuildGeometry(v, idx);
    ASSERT_EQ(v.size(), 6u);
    // Vertices run from tail to head, while startWidth belongs to the head. The middle point is
    // half way, so its width is 0.2 and its offset 0.1. No colours are set here: the alpha values
    // rest on the component's defaults.
    EXPECT_NEAR(v[0].color.a, 0.f, 1e-5f);  // tail
    EXPECT_NEAR(v[4].color.a, 1.f, 1e-5f);  // head
    EXPECT_NEAR(v[4].pos.y, 0.2f, 1e-5f);
    EXPECT_NEAR(v[2].pos.y, 0.1f, 1e-5f);
}

}  // namespace
