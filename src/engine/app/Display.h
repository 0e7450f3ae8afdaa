#pragma once

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The window the engine draws into, as far as the game may change it: fullscreen or windowed, and the
// size in pixels it really has. The window loop supplies one; headless runs have none.
class Display {
  public:
    virtual ~Display() = default;
    // Fullscreen on the desktop, or back to the window; the window system may refuse or grant it in
    // part, and the size is whatever it then really is.
    virtual void SetFullscreen(bool on) = 0;
    // The size drawn to, in pixels.
    virtual PixelSize Size() const = 0;
};

}  // namespace engine
