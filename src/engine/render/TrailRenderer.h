#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/Component.h"

namespace engine {

// A ribbon behind a moving object: its world positions of the last `time` seconds, one every
// `minVertexDistance` of travel, with the live position at the head. Width and colour go from their
// start values at the head to their end values at the tail. Re-enabling (a pooled projectile) clears it.
class TrailRenderer : public Component, public WorldMesh {
  public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f;
    float endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor = {1.f, 1.f, 1.f, 0.f};
    bool emitting = true;  // false: no new points, the old ones still fade
    std::string sprite;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Clear() { points_.clear(); }
    // Recorded points, oldest first, the head last.
    std::vector<Vec2> Positions() const;
    float Length() const;

    void OnEnable() override;
    void LateUpdate() override;

    void BuildGeometry(std::vector<MeshVertex>& vertices, std::vector<int>& indices) const;
    const Component& MeshOwner() const override { return *this; }
    int MeshSortingLayer() const override { return sortingLayer; }
    int MeshSortingOrder() const override { return sortingOrder; }
    void BuildMesh(MeshSink& sink) const override;

  private:
    struct Point {
        Vec2 pos;
        double stamp;
    };
    void Record();

    std::deque<Point> points_;
    Vec2 head_;
    bool hasHead_ = false;
};

}  // namespace engine
