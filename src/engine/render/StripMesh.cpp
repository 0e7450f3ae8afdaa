/*
 * Widens a polyline into triangles. Near-duplicate points are removed first, then each remaining
 * point gets a pair of vertices pushed out along its mitred normal, and neighbouring pairs are
 * joined by two triangles. Output is appended, so several strips can share the same buffers.
 */
#include "engine/render/StripMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinSegment = 1e-5f;
constexpr float kMitreLimit = 2.f;

Vec2 Left(Vec2 d) {
    return {-d.y, d.x};
}

}  // namespace

void BuildStrip(std::span<const Vec2> input, bool closed, const std::function<StripStyle(float)>& at,
                std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
    std::vector<Vec2> pts;
    pts.reserve(input.size() + 1);
    for (Vec2 p : input)
        if (pts.empty() || (p - pts.back()).Length() > kMinSegment)
            pts.push_back(p);
    // The loop closes itself, so a repeated first point would only add a segment of no length.
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).Length() <= kMinSegment)
        pts.pop_back();
    if (pts.size() < 2)
        return;
    size_t n = pts.size();
    bool loop = closed && n > 2;
    size_t count = loop ? n + 1 : n;  // a closed strip repeats its first point at the end
    // Indices count from the vertices already in the buffer.
    int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < count; ++i) {
        size_t k = i % n;
        Vec2 p = pts[k];
        bool hasPrev = loop || k > 0;
        bool hasNext = loop || k + 1 < n;
        Vec2 in = hasPrev ? (p - pts[(k + n - 1) % n]).Normalized() : Vec2{};
        Vec2 out = hasNext ? (pts[(k + 1) % n] - p).Normalized() : Vec2{};
        Vec2 normal;
        float scale = 1.f;
        if (!hasPrev)
            normal = Left(out);
        else if (!hasNext)
            normal = Left(in);
        else {
            // The summed normals point along the bisector, and dividing by the cosine of half the
            // turn keeps the edges at full width. A 90 degree turn gives 0.707 and a scale of
            // 1.414; beyond 120 degrees the scale stays at 2.
            Vec2 sum = Left(in) + Left(out);
            normal = sum.Normalized();
            if (normal.Length() < 0.5f)  // a full turn back: square it off
                normal = Left(in);
            float cosHalf = Vec2::Dot(normal, Left(in));
            scale = cosHalf > 1.f / kMitreLimit ? 1.f / cosHalf : kMitreLimit;
        }
        float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
        StripStyle style = at(t);
        Vec2 off = normal * (style.width * 0.5f * scale);
        vertices.push_back({p + off, style.color, {t, 0.f}});
        vertices.push_back({p - off, style.color, {t, 1.f}});
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        int a = base + static_cast<int>(i * 2);
        // For a = 0 this gives triangles 0,1,2 and 1,3,2, which wind the same way.
        for (int d : {0, 1, 2, 1, 3, 2})
            indices.push_back(a + d);
    }
}

}  // namespace engine
