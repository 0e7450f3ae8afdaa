/*
 * Works out a sprite's world size and lists the sprites to draw. The constructor and destructor
 * enter and remove each object in a shared instance list, which Drawing filters and sorts afresh
 * on each call.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/InstanceList.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : serial_(InstanceList<SpriteRenderer>::Join(this)) {}

SpriteRenderer::~SpriteRenderer() {
    InstanceList<SpriteRenderer>::Leave(this);
}

Vec2 SpriteRenderer::DrawSize(float imageW, float imageH) const {
    if (sprite.empty() || drawMode == SpriteDrawMode::Sized)
        return size;
    float w = spriteRect.w > 0.f ? spriteRect.w : imageW;
    float h = spriteRect.h > 0.f ? spriteRect.h : imageH;
    // The lower bound keeps the division finite for a zero or negative density; 200 pixels at 100
    // per unit give 2 units.
    float ppu = std::max(pixelsPerUnit, 1e-3f);
    return {w / ppu, h / ppu};
}

std::vector<SpriteRenderer*> SpriteRenderer::Drawing() {
    std::vector<SpriteRenderer*> out;
    for (SpriteRenderer* s : InstanceList<SpriteRenderer>::All())
        if (s->IsActiveAndEnabled() && s->color.a > 0.f)
            out.push_back(s);
    std::sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingLayer != b->sortingLayer)
            return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable, so the serial settles ties and keeps equal sprites from
        // swapping between frames.
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace engine
