#pragma once

#include <filesystem>

namespace engine {

class Engine;

// Draws the engine's current frame. The window build uses SdlRenderer; headless runs a NullRenderer.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
    // Shows the frame just rendered (window builds); nothing by default.
    virtual void Present() {}
    // Writes the last rendered frame as PNG; false (logged) when this renderer has no pixels.
    virtual bool SaveScreenshot(const std::filesystem::path& path);
};

// Draws nothing: headless runs and tests that only need the logic.
class NullRenderer final : public Renderer {
  public:
    void Render(Engine&) override {}
};

}  // namespace engine
