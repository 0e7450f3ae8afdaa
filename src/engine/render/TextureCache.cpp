/*
 * Loads images and atlas sprites as SDL textures on first request and keeps them until Clear. Get
 * looks in `entries_` first, then either passes an atlas reference to LoadAtlasSprite or reads a
 * file. A failure is stored as an entry too, so the path is not tried or logged again before
 * Clear. The returned references point into the cache: later loads leave them valid, but Clear
 * does not. The textures depend on `renderer_`, so the cache must be emptied before the renderer
 * is destroyed.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/TextLayout.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir,
                           std::vector<std::filesystem::path> atlasDirs)
    : renderer_(renderer), contentDir_(std::move(contentDir)), atlases_(std::move(atlasDirs)) {}

// Failed paths are forgotten as well, so the next Get tries them again.
void TextureCache::Clear() {
    entries_.clear();
    pages_.clear();
    atlases_.Clear();
    placeholder_ = {};
}

const TextureInfo& TextureCache::Placeholder() {
    if (placeholder_.owned)
        return placeholder_.info;
    constexpr int kSize = 8;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s)
        return placeholder_.info;
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        // Integer division by 4 makes two by two cells of 4 pixels, with magenta at the top left.
        for (int x = 0; x < kSize; ++x)
            row[x] = ((x / 4 + y / 4) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
    }
    placeholder_.owned.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (placeholder_.owned) {
        SDL_SetTextureScaleMode(placeholder_.owned.get(), SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(placeholder_.owned.get(), SDL_BLENDMODE_BLEND);
    }
    // If no texture could be made, the pointer here is null and `owned` stays empty, so the next
    // call tries again.
    placeholder_.info = {placeholder_.owned.get(), kSize, kSize, true};
    return placeholder_.info;
}

const TextureInfo& TextureCache::Get(const std::string& path) {
    // A failed entry holds no texture of its own, so it is redirected to the shared checker on
    // each call.
    if (auto it = entries_.find(path); it != entries_.end())
        return it->second.info.placeholder ? Placeholder() : it->second.info;
    // The entry is created before loading, which is how failures are remembered. References into a
    // std::map survive later insertions.
    Entry& e = entries_[path];
    if (std::string atlas, sprite; SpriteAtlasLibrary::SplitReference(path, atlas, sprite)) {
        if (!LoadAtlasSprite(atlas, sprite, e)) {
            e.info.placeholder = true;
            return Placeholder();
        }
        return e.info;
    }
    std::filesystem::path file =
        std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : contentDir_ / path;
    SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (surface)
        e.owned.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!surface || !e.owned) {
        Log::Error("image " + path + " could not be loaded (" + file.string() + "): " + IMG_GetError() +
                   "; drawing a placeholder");
        e.info.placeholder = true;
        return Placeholder();
    }
    SDL_SetTextureBlendMode(e.owned.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.owned.get(), SDL_ScaleModeLinear);
    e.info = {e.owned.get(), surface->w, surface->h, false};
    return e.info;
}

// On failure this returns false with `e.info` untouched, and Get marks the entry. On success `e`
// owns a texture holding just this sprite's pixels.
bool TextureCache::LoadAtlasSprite(const std::string& atlasName, const std::string& sprite, Entry& e) {
    const std::string ref = atlasName + "/" + sprite;
    const SpriteAtlas* atlas = atlases_.Get(atlasName);
    if (!atlas) {
        Log::Error("sprite " + ref + " has no atlas; drawing a placeholder");
        return false;
    }
    const AtlasSprite* s = atlas->Find(sprite);
    if (!s) {
        Log::Error("sprite " + ref + " is not in atlas " + atlasName + "; drawing a placeholder");
        return false;
    }
    auto page = pages_.find(atlasName);
    if (page == pages_.end()) {
        // A page that fails to load is stored as null, so its file is read once and every sprite
        // on it ends at the check below.
        page = pages_.emplace(atlasName, SurfacePtr(IMG_Load(atlas->ImagePath().string().c_str()))).first;
        if (!page->second)
            Log::Error("atlas image " + atlas->ImagePath().string() +
                       " could not be loaded: " + IMG_GetError());
    }
    SDL_Surface* src = page->second.get();
    // The sprite's right and bottom edges must lie within the page, since SDL would clip the blit
    // and leave part of the texture empty.
    if (!src || s->x + s->w > src->w || s->y + s->h > src->h) {
        Log::Error("sprite " + ref + " lies outside its atlas image; drawing a placeholder");
        return false;
    }
    SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!cut)
        return false;
    SDL_Rect from{s->x, s->y, s->w, s->h};
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);  // copy alpha as it is
    SDL_BlitSurface(src, &from, cut.get(), nullptr);
    e.owned.reset(SDL_CreateTextureFromSurface(renderer_, cut.get()));
    if (!e.owned) {
        Log::Error("sprite " + ref + ": texture could not be created: " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(e.owned.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.owned.get(), SDL_ScaleModeLinear);
    // At 50 pixels per unit the factor is 2, so a sprite 64 pixels wide reports a width of 128.
    const float toReference = 100.f / s->pixelsPerUnit;
    e.info = {e.owned.get(),
              static_cast<int>(std::lround(s->w * toReference)),
              static_cast<int>(std::lround(s->h * toReference)),
              false,
              s->pivotX,
              s->pivotY};
    return true;
}

}  // namespace engine
