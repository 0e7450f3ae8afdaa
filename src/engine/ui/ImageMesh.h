#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Image;

struct UiVertex {
    Vec2 pos;  // screen pixels
    Vec2 uv;   // 0..1 over the texture, v down
};

// Triangles in screen space, indices into vertices.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    void AddQuad(Rect screen, Rect uv);
    // Total covered area in pixels² (tests and culling).
    float Area() const;
};

// The triangles that draw `image` over `screenRect`. `textureSize` is the image's pixel size (any
// positive size for a solid image); `borderScale` turns sprite pixels into screen pixels for
// sliced borders. `wholeTexture` ignores the sprite region (the placeholder of a missing image).
UiMesh BuildImageMesh(const Image& image, Rect screenRect, Vec2 textureSize, float borderScale,
                      bool wholeTexture = false);

}  // namespace engine
