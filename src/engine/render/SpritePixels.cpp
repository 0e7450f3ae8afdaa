/*
 * Decodes images into memory and hands out rectangles of them for reading pixels. Find keeps one
 * result per reference; on a miss, Read resolves the reference to a page and a rectangle, and
 * LoadPage decodes that page or reuses it. Everything sits in one static State without a lock, so
 * callers on several threads must take turns. Clear and SetContentDir end the life of every
 * pointer handed out before.
 */
#include "engine/render/SpritePixels.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

struct State {
    std::filesystem::path contentDir;
    SpriteAtlasLibrary atlases;
    std::map<std::string, SurfacePtr, std::less<>> pages;  // atlas pages and plain images
    // An empty optional records a reference that failed, so it is not tried again.
    std::map<std::string, std::optional<SpriteImage>, std::less<>> sprites;
};

State& S() {
    static State state;
    return state;
}

SDL_Surface* LoadPage(const std::string& key, const std::filesystem::path& file) {
    State& s = S();
    if (auto it = s.pages.find(key); it != s.pages.end())
        return it->second.get();
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    SurfacePtr argb;
    // AlphaAt relies on this format: 32 bits per pixel with alpha in the top byte.
    if (loaded)
        argb.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* raw = argb.get();
    // A failed load is stored as null too, so the file is not decoded again before Clear.
    s.pages.emplace(key, std::move(argb));
    return raw;
}

std::optional<SpriteImage> Read(const std::string& ref) {
    State& s = S();
    SpriteImage img;
    if (std::string atlasName, sprite; SpriteAtlasLibrary::SplitReference(ref, atlasName, sprite)) {
        const SpriteAtlas* atlas = s.atlases.Get(atlasName);
        const AtlasSprite* a = atlas ? atlas->Find(sprite) : nullptr;
        if (!a) {
            Log::Error("sprite " + ref + " not found: its pixels cannot be read");
            return std::nullopt;
        }
        img.page = LoadPage("atlas:" + atlasName, atlas->ImagePath());
        img.rect = {a->x, a->y, a->w, a->h};
        // Reference size assumes 100 pixels per unit: a sprite 64 pixels wide at 200 per unit gets
        // a factor of 0.5 and a width of 32.
        float toReference = 100.f / (a->pixelsPerUnit > 0.f ? a->pixelsPerUnit : 100.f);
        img.referenceWidth = a->w * toReference;
        img.referenceHeight = a->h * toReference;
    } else {
        std::filesystem::path dir = s.contentDir;
        // A folder set by SetContentDir wins over the engine's; with neither, the path is relative
        // to the working directory.
        if (dir.empty())
            if (Engine* e = Engine::TryGet())
                dir = e->Config().contentDir;
        std::filesystem::path file =
            std::filesystem::path(ref).is_absolute() ? std::filesystem::path(ref) : dir / ref;
        img.page = LoadPage("file:" + file.string(), file);
        if (img.page) {
            img.rect = {0, 0, img.page->w, img.page->h};
            img.referenceWidth = static_cast<float>(img.page->w);
            img.referenceHeight = static_cast<float>(img.page->h);
        }
    }
    // AlphaAt clamps to the rectangle, not to the page, so the rectangle must lie wholly inside
    // the page.
    if (!img.page || img.rect.x < 0 || img.rect.y < 0 || img.rect.x + img.rect.w > img.page->w ||
        img.rect.y + img.rect.h > img.page->h || img.rect.w <= 0 || img.rect.h <= 0) {
        Log::Error("sprite " + ref + ": its image could not be read (" + IMG_GetError() + ")");
        return std::nullopt;
    }
    return img;
}

}  // namespace

float SpriteImage::AlphaAt(float fx, float fy) const {
    if (!page || rect.w <= 0 || rect.h <= 0)
        return 1.f;
    // The clamp keeps the far edge inside: with a width of 10, fx = 1 gives 10 and becomes 9.
    int x = rect.x + std::clamp(static_cast<int>(std::floor(fx * rect.w)), 0, rect.w - 1);
    int y = rect.y + std::clamp(static_cast<int>(std::floor(fy * rect.h)), 0, rect.h - 1);
    // Pitch counts bytes and may include padding, so the row is found on a byte pointer before the
    // cast to pixels.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(page->pixels) + y * page->pitch);
    return static_cast<float>(row[x] >> 24) / 255.f;
}

const SpriteImage* SpritePixels::Find(std::string_view ref) {
    State& s = S();
    auto it = s.sprites.find(ref);
    if (it == s.sprites.end())
        it = s.sprites.emplace(std::string(ref), Read(std::string(ref))).first;
    return it->second ? &*it->second : nullptr;
}

void SpritePixels::SetContentDir(std::filesystem::path dir) {
    S().contentDir = std::move(dir);
    // Cached results were resolved against the old folder.
    Clear();
}

void SpritePixels::Clear() {
    State& s = S();
    // Sprites hold raw pointers to the pages, so both maps must be emptied together.
    s.sprites.clear();
    s.pages.clear();
    s.atlases.Clear();
}

}  // namespace engine
