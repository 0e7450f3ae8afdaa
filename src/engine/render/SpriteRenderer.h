#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the image's own size (pixels ÷ pixelsPerUnit)
    Sized,   // stretched to `size`
};

// A textured (or, with no sprite, solid) quad in the world, centred on `pivot` at the object's
// transform. Drawn sorted by sorting layer, then order, then creation.
class SpriteRenderer : public Component {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::string sprite;  // PNG path relative to the content directory; empty: a solid rectangle
    Rect spriteRect{};   // region of the image in pixels, top-left origin; zero size: all of it
    float pixelsPerUnit = 100.f;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1.f, 1.f};  // world size of a solid rectangle, or of a Sized sprite
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void SetSprite(std::string path, Rect region = {}) {
        sprite = std::move(path);
        spriteRect = region;
    }
    // World size when the image is `imageW` x `imageH` pixels (the renderer knows the image).
    Vec2 DrawSize(float imageW, float imageH) const;

    uint64_t Serial() const { return serial_; }
    // Live sprite renderers whose object is active, in drawing order.
    static std::vector<SpriteRenderer*> Drawing();

  private:
    uint64_t serial_;
};

}  // namespace engine
