#pragma once

#include <SDL_render.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct TextureInfo {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool placeholder = false;  // the image could not be loaded
};

// Images by content-relative path, loaded once. An image that cannot be loaded logs one error and
// draws as a magenta and black checker, so missing art is obvious on screen and never fatal.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir);

    const TextureInfo& Get(const std::string& path);
    const TextureInfo& Placeholder();
    size_t Size() const { return entries_.size(); }
    void Clear();

  private:
    struct Entry {
        TexturePtr owned;
        TextureInfo info;
    };
    SDL_Renderer* renderer_;
    std::filesystem::path contentDir_;
    std::map<std::string, Entry, std::less<>> entries_;
    Entry placeholder_;
};

}  // namespace engine
