/*
 * Records where an object has been and turns those points into a ribbon mesh. LateUpdate drops old
 * points and adds new ones, while Positions gives length and geometry the same view of them.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/StripMesh.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

double Now() {
    Engine* e = Engine::TryGet();
    return e ? e->Time() : 0.0;
}

}  // namespace

TrailRenderer::TrailRenderer() = default;
TrailRenderer::~TrailRenderer() = default;

// Without this, a reused object would draw a ribbon from its old place to the new one.
void TrailRenderer::OnEnable() {
    points_.clear();
    hasHead_ = false;
}

void TrailRenderer::LateUpdate() {
    Record();
}

void TrailRenderer::Record() {
    double now = Now();
    // Points are in time order, so checking the front is enough. This runs before the `emitting`
    // test so that a stopped trail still shrinks.
    while (!points_.empty() && now - points_.front().stamp > time)
        points_.pop_front();
    Vec2 p = GetTransform().Position().XY();
    head_ = p;
    hasHead_ = true;
    if (!emitting)
        return;
    // The small minimum keeps an object at rest from adding duplicate points when
    // minVertexDistance is 0.
    if (points_.empty() || (p - points_.back().pos).Length() >= std::max(minVertexDistance, 1e-5f))
        points_.push_back({p, now});
}

std::vector<Vec2> TrailRenderer::Positions() const {
    std::vector<Vec2> out;
    out.reserve(points_.size() + 1);
    for (const Point& p : points_)
        out.push_back(p.pos);
    // Skipped when the head equals the last point, which would give a segment of zero length.
    if (emitting && hasHead_ && !out.empty() && !(out.back() == head_))
        out.push_back(head_);
    return out;
}

float TrailRenderer::Length() const {
    auto pts = Positions();
    float len = 0.f;
    for (size_t i = 1; i < pts.size(); ++i)
        len += (pts[i] - pts[i - 1]).Length();
    return len;
}

void TrailRenderer::BuildGeometry(std::vector<MeshVertex>& vertices, std::vector<int>& indices) const {
    // t runs along the points from the tail (0) to the head (1).
    BuildStrip(
        Positions(), false, [&](float t) { return LerpStyle(endWidth, startWidth, endColor, startColor, t); },
        vertices, indices);
}

void TrailRenderer::BuildMesh(MeshSink& sink) const {
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    BuildGeometry(v, idx);
    if (!idx.empty())
        sink.Triangles(sprite, v, idx);
}

}  // namespace engine
