#pragma once

#include <SDL_render.h>

#include <vector>

namespace engine {

// Collects triangles that share a texture and hands them to SDL_RenderGeometry in one call.
class GeometryBatch {
  public:
    // Flushes first when the texture changes. Indices are relative to `vertices`.
    void Add(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
             const int* indices, int indexCount);
    void Flush(SDL_Renderer* r);
    int DrawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

  private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    int drawCalls_ = 0;
};

}  // namespace engine
