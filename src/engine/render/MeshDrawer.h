#pragma once

#include <SDL_render.h>

#include <cstddef>
#include <vector>

#include "engine/render/WorldMesh.h"

namespace engine {

class Camera;
class GeometryBatch;
class TextureCache;

// Turns world meshes into batched SDL geometry for one camera, interleaved with the sprites: the
// sprite loop asks for the meshes that sort before each sprite, then for the rest.
class MeshDrawer final : public MeshSink {
  public:
    // World size of a slot sprite whose image is missing (the placeholder has no size of its own).
    static constexpr float kPlaceholderSize = 0.4f;

    MeshDrawer(SDL_Renderer* renderer, GeometryBatch& batch, TextureCache& textures, const Camera& camera);
    // Without a camera the meshes are already in screen pixels (interface skeletons); nothing is culled.
    MeshDrawer(SDL_Renderer* renderer, GeometryBatch& batch, TextureCache& textures);

    // Draws meshes from `next` on while they sort before (layer, order); returns where it stopped.
    size_t DrawBefore(const std::vector<WorldMesh*>& meshes, size_t next, int layer, int order);
    size_t DrawRest(const std::vector<WorldMesh*>& meshes, size_t next);

    void SpriteQuad(const std::string& sprite, const Affine2& toWorld, Color color) override;
    void Triangles(const std::string& sprite, std::span<const MeshVertex> vertices,
                   std::span<const int> indices) override;

  private:
    void Draw(const WorldMesh& mesh);

    SDL_Renderer* renderer_;
    GeometryBatch& batch_;
    TextureCache& textures_;
    const Camera* camera_;
    Rect view_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine
