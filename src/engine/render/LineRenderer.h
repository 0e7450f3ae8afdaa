#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/Component.h"

namespace engine {

// A polyline of points (world space, or the object's own space) drawn as a strip whose width and
// colour go from their start to their end values along it.
class LineRenderer : public Component, public WorldMesh {
  public:
    LineRenderer();
    ~LineRenderer() override;

    std::vector<Vec3> points;
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::string sprite;  // stretched along the line; empty: solid
    int sortingLayer = 0;
    int sortingOrder = 0;

    int PositionCount() const { return static_cast<int>(points.size()); }
    void SetPositions(std::vector<Vec3> p) { points = std::move(p); }
    // Out of range: ignored.
    void SetPosition(int index, Vec3 p);
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }

    // The strip's vertices in world space (what BuildMesh hands to the renderer).
    void BuildGeometry(std::vector<MeshVertex>& vertices, std::vector<int>& indices) const;

    const Component& MeshOwner() const override { return *this; }
    int MeshSortingLayer() const override { return sortingLayer; }
    int MeshSortingOrder() const override { return sortingOrder; }
    void BuildMesh(MeshSink& sink) const override;
};

}  // namespace engine
