#pragma once

#include <SDL_render.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

namespace engine {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// width and height are in reference pixels (100 a world unit): a sprite of an atlas rasterised at half
// density reports twice its texture's size, so it draws at the size its source was drawn.
struct TextureInfo {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool placeholder = false;  // the image could not be loaded
    // Atlas sprites carry their packed pivot; plain images keep the centre.
    float pivotX = 0.5f, pivotY = 0.5f;
};

// Images by content-relative path, loaded once. An image that cannot be loaded logs one error and
// draws as a magenta and black checker, so missing art is obvious on screen and never fatal.
// A path "<Atlas>/<sprite>" (no extension) names a sprite of a packed atlas; each such sprite gets its
// own texture cut from the atlas page, so renderers need not know about atlases.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir);
    TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir,
                 std::vector<std::filesystem::path> atlasDirs);

    const TextureInfo& Get(const std::string& path);
    const TextureInfo& Placeholder();
    size_t Size() const { return entries_.size(); }
    void Clear();

  private:
    struct Entry {
        TexturePtr owned;
        TextureInfo info;
    };
    bool LoadAtlasSprite(const std::string& atlas, const std::string& sprite, Entry& e);

    SDL_Renderer* renderer_;
    std::filesystem::path contentDir_;
    SpriteAtlasLibrary atlases_;
    std::map<std::string, SurfacePtr, std::less<>> pages_;  // atlas pages, read once
    std::map<std::string, Entry, std::less<>> entries_;
    Entry placeholder_;
};

}  // namespace engine
