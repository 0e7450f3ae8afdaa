#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/render/WorldMesh.h"

namespace engine {

// A polyline widened into a triangle strip: two vertices per point (left, then right of the direction
// of travel), joined with mitres limited to twice the half width. Points closer than a hair to the one
// before are skipped; fewer than two distinct points give nothing.
// `at(t)` gives the width and colour at t in 0..1 along the points (by index).
struct StripStyle {
    float width = 0.f;
    Color color;
};
void BuildStrip(std::span<const Vec2> points, bool closed, const std::function<StripStyle(float)>& at,
                std::vector<MeshVertex>& vertices, std::vector<int>& indices);

}  // namespace engine

namespace engine {
// Width and colour a fraction t of the way from the start values to the end values.
StripStyle LerpStyle(float w0, float w1, Color c0, Color c1, float t);
}  // namespace engine
