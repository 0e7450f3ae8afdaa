#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <optional>

#include "engine/app/Display.h"

namespace engine {

// The SDL window as the engine's display. SDL takes a fullscreen request as granted and reports the
// desktop's size at once, but a window system may refuse it (Xvfb has no window manager to do it) and
// leave the window as it was; then SDL, the renderer and everything sized from them would draw to a
// picture larger than the window. So after every change this asks the window system for the window's
// real size (X11), waits a moment for a late grant, and otherwise brings SDL back to that size.
// Uses the window and renderer without owning them.
class SdlWindow final : public Display {
  public:
    // Time a window manager gets to carry out a fullscreen change before its answer is taken.
    static constexpr Uint32 kSettleMs = 300;

    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    void SetFullscreen(bool on) override;
    PixelSize Size() const override;
    // Shows the window (created hidden, so that the first thing seen is the chosen mode), then settles.
    void Show();

  private:
    // The size the window system gives the window; none where it cannot be asked (SDL's word stands).
    std::optional<PixelSize> SystemSize() const;
    void Settle();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace engine
