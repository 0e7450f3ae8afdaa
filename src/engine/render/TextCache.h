#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Rendered text blocks as textures, keyed by text and style. Entries unused for a while are dropped,
// so changing texts (timers, counters) do not pile up.
class TextCache {
  public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };
    // Null when there is nothing to draw (empty text, no font).
    const Entry* Get(std::string_view text, const TextRenderStyle& style, int64_t frame);
    // Drops entries not used in the last `maxAge` frames.
    void Evict(int64_t frame, int64_t maxAge);
    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

  private:
    static std::string Key(std::string_view text, const TextRenderStyle& style);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
