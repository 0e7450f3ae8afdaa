/*
 * Converts meshes into SDL vertices and feeds them to the shared batch. The sprite loop walks a
 * sorted mesh list through DrawBefore and finishes it with DrawRest, carrying the index between
 * calls; each mesh then calls back into SpriteQuad or Triangles. Both end in Triangles, which
 * culls against the camera's view and projects to the screen.
 */
#include "engine/render/MeshDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Rounds to nearest and clamps, so 0.5 becomes 128 and an overbright 1.5 becomes 255 rather than
// wrapping.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.f), 0L, 255L)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The comparisons are strict: a box that only touches the view's edge still counts as visible.
bool Outside(const Rect& view, float minX, float maxX, float minY, float maxY) {
    return maxX < view.x || minX > view.x + view.w || maxY < view.y || minY > view.y + view.h;
}

}  // namespace

MeshDrawer::MeshDrawer(SDL_Renderer* renderer, GeometryBatch& batch, TextureCache& textures,
                       const Camera& camera)
    : renderer_(renderer),
      batch_(batch),
      textures_(textures),
      camera_(&camera),
      view_(camera.VisibleWorldRect()) {}

MeshDrawer::MeshDrawer(SDL_Renderer* renderer, GeometryBatch& batch, TextureCache& textures)
    : renderer_(renderer), batch_(batch), textures_(textures), camera_(nullptr) {}

size_t MeshDrawer::DrawBefore(const std::vector<WorldMesh*>& meshes, size_t next, int layer, int order) {
    while (next < meshes.size()) {
        const WorldMesh& m = *meshes[next];
        // Needs meshes sorted by layer, then order. For a sprite at (1, 5) a mesh at (1, 4) is
        // drawn now, while one at (1, 5) waits and lands on top of the sprite.
        if (m.MeshSortingLayer() > layer || (m.MeshSortingLayer() == layer && m.MeshSortingOrder() >= order))
            break;
        Draw(m);
        ++next;
    }
    return next;
}

size_t MeshDrawer::DrawRest(const std::vector<WorldMesh*>& meshes, size_t next) {
    for (; next < meshes.size(); ++next)
        Draw(*meshes[next]);
    return next;
}

void MeshDrawer::Draw(const WorldMesh& mesh) {
    // A mesh on a layer this camera skips is not built, yet the callers still step past it.
    if (!camera_ || camera_->Draws(mesh.MeshOwner().GetObject().layer))
        mesh.BuildMesh(*this);
}

void MeshDrawer::SpriteQuad(const std::string& sprite, const Affine2& toWorld, Color color) {
    const TextureInfo& tex = textures_.Get(sprite);
    // 100 texture pixels make one world unit, so a 250 pixel image is 2.5 wide.
    float w = tex.placeholder ? kPlaceholderSize : tex.width / 100.f;
    float h = tex.placeholder ? kPlaceholderSize : tex.height / 100.f;
    // The sprite's own pivot (from its bottom-left) sits on the bone.
    float px = tex.placeholder ? 0.5f : tex.pivotX, py = tex.placeholder ? 0.5f : tex.pivotY;
    float x0 = -px * w, x1 = x0 + w, y0 = -py * h, y1 = y0 + h;
    Vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    // v grows downward in the image, so the two top corners, listed first, take v = 0.
    static constexpr Vec2 kUv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    MeshVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {toWorld.Apply(local[i]), color, kUv[i]};
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Triangles(sprite, v, kIdx);
}

void MeshDrawer::Triangles(const std::string& sprite, std::span<const MeshVertex> vertices,
                           std::span<const int> indices) {
    // The bounds below start from vertices[0], so an empty mesh has to leave here.
    if (vertices.empty() || indices.empty())
        return;
    float minX = vertices[0].pos.x, maxX = minX, minY = vertices[0].pos.y, maxY = minY;
    for (const MeshVertex& v : vertices) {
        minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
    }
    // Culling uses world-space bounds, before the texture lookup and the projection of every
    // vertex.
    if (camera_ && Outside(view_, minX, maxX, minY, maxY))
        return;
    SDL_Texture* texture = sprite.empty() ? nullptr : textures_.Get(sprite).texture;
    scratch_.clear();
    for (const MeshVertex& v : vertices) {
        Vec2 p = camera_ ? camera_->WorldToScreenPoint({v.pos.x, v.pos.y, 0.f}) : v.pos;
        scratch_.push_back({{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    batch_.Add(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
               static_cast<int>(indices.size()));
}

}  // namespace engine
