/*
 * Gathers indexed triangles until a texture change, a full batch or the caller's Flush draws them,
 * so the last ones need a final Flush.
 */
#include "engine/render/GeometryBatch.h"

namespace engine {

void GeometryBatch::Add(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0)
        return;
    // The size is tested before adding: 59998 held and 4 new would pass 60000, so the held ones
    // are drawn first.
    if (texture != texture_ || vertices_.size() + vertexCount > 60000)
        Flush(r);
    texture_ = texture;
    // Shifts indices past the vertices already held: with 4 held, 0, 1, 2 become 4, 5, 6.
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i)
        indices_.push_back(base + indices[i]);
}

void GeometryBatch::Flush(SDL_Renderer* r) {
    if (!indices_.empty()) {
        SDL_RenderGeometry(r, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
}

}  // namespace engine
