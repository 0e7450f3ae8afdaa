#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Bones and drawn quads use it.
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: applies o first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Translation, rotation (degrees, counter-clockwise) and scale, applied scale first.
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s);
};

// Vertex of a mesh: world position, colour and texture coordinate within the sprite (0..1, top-left).
struct MeshVertex {
    Vec2 pos;
    Color color;
    Vec2 uv;
};

// Receives what a world mesh draws. The renderer knows sprite sizes and texture regions; the meshes
// only know sprite names (empty: a solid colour).
class MeshSink {
  public:
    virtual ~MeshSink() = default;
    // The sprite at its own size (pixels ÷ 100), its centre at the origin of `toWorld`.
    virtual void SpriteQuad(const std::string& sprite, const Affine2& toWorld, Color color) = 0;
    virtual void Triangles(const std::string& sprite, std::span<const MeshVertex> vertices,
                           std::span<const int> indices) = 0;
};

// Components that draw among the sprites (skeletons, particles, lines, trails) join this list; the
// renderer merges them with the sprites by sorting layer and order.
class WorldMesh {
  public:
    WorldMesh();
    virtual ~WorldMesh();
    WorldMesh(const WorldMesh&) = delete;
    WorldMesh& operator=(const WorldMesh&) = delete;

    virtual const Component& MeshOwner() const = 0;
    virtual int MeshSortingLayer() const = 0;
    virtual int MeshSortingOrder() const = 0;
    virtual void BuildMesh(MeshSink& sink) const = 0;

    uint64_t MeshSerial() const { return serial_; }
    // Live meshes whose component is active and enabled, by layer, order, then creation.
    static std::vector<WorldMesh*> Drawing();

  private:
    uint64_t serial_;
};

}  // namespace engine
