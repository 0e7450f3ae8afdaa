/*
 * Keeps a list of living meshes and returns the active ones in drawing order, back to front by
 * layer and order.
 */
#include "engine/render/WorldMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/InstanceList.h"
#include "engine/scene/Component.h"

namespace engine {

// Scales, then rotates, then moves: t (5, 0), 90 degrees and s (2, 1) take (1, 0) to (5, 2).
Affine2 Affine2::Trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

WorldMesh::WorldMesh() : serial_(InstanceList<WorldMesh>::Join(this)) {}

WorldMesh::~WorldMesh() {
    InstanceList<WorldMesh>::Leave(this);
}

std::vector<WorldMesh*> WorldMesh::Drawing() {
    std::vector<WorldMesh*> out;
    for (WorldMesh* m : InstanceList<WorldMesh>::All())
        if (m->MeshOwner().IsActiveAndEnabled())
            out.push_back(m);
    std::sort(out.begin(), out.end(), [](const WorldMesh* a, const WorldMesh* b) {
        if (a->MeshSortingLayer() != b->MeshSortingLayer())
            return a->MeshSortingLayer() < b->MeshSortingLayer();
        if (a->MeshSortingOrder() != b->MeshSortingOrder())
            return a->MeshSortingOrder() < b->MeshSortingOrder();
        // Settles ties, because std::sort may reorder equal elements.
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace engine
