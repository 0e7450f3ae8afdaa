/*
 * Turns text into textures and reuses them while text and style stay the same. Get looks up a key
 * built from both and renders on a miss; Evict drops entries by the frame number Get last stamped
 * on them. Both must therefore be given the same frame count. An entry returned is valid until it
 * is evicted or the cache is cleared.
 */
#include "engine/render/TextCache.h"

#include <cstdio>

namespace engine {

std::string TextCache::Key(std::string_view text, const TextRenderStyle& s) {
    char buf[320];
    // Colours are written to three decimals, so 0.5001 and 0.5004 share one texture.
    std::snprintf(
        buf, sizeof buf,
        "|%d|%.3f,%.3f,%.3f|%d|%.3f,%.3f,%.3f|%d|%d|%.3f|%d|%d:%.3f,%.3f,%.3f,%.3f:%.3f,%.3f,%.3f,%.3f|%d:%."
        "3f,%.3f,%.3f,%.3f:%d,%d|%d",
        s.pixelSize, s.color.r, s.color.g, s.color.b, s.outline, s.outlineColor.r, s.outlineColor.g,
        s.outlineColor.b, static_cast<int>(s.align), s.wrapWidth, s.lineSpacing, s.bold ? 1 : 0,
        s.gradient ? 1 : 0, s.gradientTop.r, s.gradientTop.g, s.gradientTop.b, s.gradientTop.a,
        s.gradientBottom.r, s.gradientBottom.g, s.gradientBottom.b, s.gradientBottom.a, s.shadow ? 1 : 0,
        s.shadowColor.r, s.shadowColor.g, s.shadowColor.b, s.shadowColor.a, s.shadowX, s.shadowY,
        s.rich ? 1 : 0);
    std::string key(text);
    key += buf;
    return key;
}

const TextCache::Entry* TextCache::Get(std::string_view text, const TextRenderStyle& style, int64_t frame) {
    if (text.empty())
        return nullptr;
    std::string key = Key(text, style);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastUsed = frame;
    if (SurfacePtr s = RenderText(text, style)) {
        e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        e.width = s->w;
        e.height = s->h;
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        }
    }
    // A failed rendering is stored without a texture, so it is not repeated while the entry lives.
    auto [it, _] = entries_.emplace(std::move(key), std::move(e));
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::Evict(int64_t frame, int64_t maxAge) {
    // With maxAge 60, an entry last used in frame 100 survives frame 160 and goes in 161.
    std::erase_if(entries_, [&](const auto& kv) { return frame - kv.second.lastUsed > maxAge; });
}

}  // namespace engine
