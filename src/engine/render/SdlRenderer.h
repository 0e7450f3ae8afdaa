#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/GeometryBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Camera;
struct UiDrawItem;

// Draws through SDL_Renderer: world sprites for each camera in depth order, then the canvases.
// Either on a window, or offscreen on a surface of its own with the software renderer (headless
// screenshots and drawing tests).
class SdlRenderer final : public Renderer {
  public:
    // Null (logged) if SDL cannot make a renderer for the window; the window must outlive it.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync);
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(Engine& engine) override;
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& path) override;
    // The last rendered frame as an ARGB8888 surface (null, logged, on failure).
    SurfacePtr ReadPixels();

    SDL_Renderer* Raw() const { return renderer_; }
    int OutputWidth() const;
    int OutputHeight() const;
    bool IsOffscreen() const { return static_cast<bool>(target_); }
    int LastDrawCalls() const { return lastDrawCalls_; }
    // Valid after the first Render (they need the content directory).
    TextureCache* Textures() { return textures_.get(); }
    TextCache* Texts() { return texts_.get(); }

  private:
    SdlRenderer(SDL_Renderer* renderer, SurfacePtr target);
    void EnsureOffscreenSize(int width, int height);
    void EnsureCaches(const std::filesystem::path& contentDir);
    void DrawSprites(const Camera& camera);
    void DrawUi(const std::vector<UiDrawItem>& items);

    SDL_Renderer* renderer_;
    SurfacePtr target_;  // offscreen only
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::filesystem::path contentDir_;
    GeometryBatch batch_;
    int64_t frame_ = 0;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
