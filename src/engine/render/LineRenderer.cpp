/*
 * Rebuilds the line's strip on every draw: the points become 2D world positions, BuildStrip shapes
 * them with LerpStyle as its style callback, and the sink receives the triangles.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/StripMesh.h"
#include "engine/scene/Transform.h"

namespace engine {

// Linear and not clamped, so t is expected in 0..1: widths 0.2 and 0.6 at t = 0.25 give 0.3.
StripStyle LerpStyle(float w0, float w1, Color c0, Color c1, float t) {
    return {w0 + (w1 - w0) * t,
            {c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t,
             c0.a + (c1.a - c0.a) * t}};
}

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < PositionCount())
        points[static_cast<size_t>(index)] = p;
}

void LineRenderer::BuildGeometry(std::vector<MeshVertex>& vertices, std::vector<int>& indices) const {
    std::vector<Vec2> world;
    world.reserve(points.size());
    const Transform& t = GetTransform();
    for (Vec3 p : points)
        world.push_back(useWorldSpace ? p.XY() : t.TransformPoint(p).XY());
    BuildStrip(
        world, loop, [&](float f) { return LerpStyle(startWidth, endWidth, startColor, endColor, f); },
        vertices, indices);
}

void LineRenderer::BuildMesh(MeshSink& sink) const {
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    BuildGeometry(v, idx);
    // Without triangles the sink is not called.
    if (!idx.empty())
        sink.Triangles(sprite, v, idx);
}

}  // namespace engine
