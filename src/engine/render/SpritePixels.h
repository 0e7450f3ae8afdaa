#pragma once

#include <SDL_surface.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A sprite's pixels on the CPU, for what needs to read them: alpha hit tests and images drawn
// inline in text.
struct SpriteImage {
    SDL_Surface* page = nullptr;  // ARGB8888, owned by SpritePixels
    SDL_Rect rect{};              // the sprite's pixels in the page
    float referenceWidth = 0.f;   // size it is drawn at (reference pixels)
    float referenceHeight = 0.f;
    // Alpha in 0..1 at a point given as fractions of the sprite (0,0 top-left).
    float AlphaAt(float fx, float fy) const;
};

// Reads each atlas page or image file once and keeps it. References are those of TextureCache:
// "<Atlas>/<sprite>" or an image path relative to the content directory.
class SpritePixels {
  public:
    // Null when the sprite cannot be read; logged once per reference.
    static const SpriteImage* Find(std::string_view ref);
    // The folder plain image paths are relative to; empty: the running engine's content directory.
    static void SetContentDir(std::filesystem::path dir);
    static void Clear();
};

}  // namespace engine
