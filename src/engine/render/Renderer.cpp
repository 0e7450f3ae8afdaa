/*
 * Default screenshot for renderers without pixels: logs the path and returns false.
 */
#include "engine/render/Renderer.h"

#include "engine/log/Log.h"

namespace engine {

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    Log::Error("screenshot " + path.string() + " not written: this renderer draws no pixels");
    return false;
}

}  // namespace engine
