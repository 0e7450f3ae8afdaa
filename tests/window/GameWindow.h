#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "../engine/TestFiles.h"
#include "engine/app/App.h"

namespace game_window {

inline bool HaveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

inline uint32_t Pixel(const SDL_Surface* s, int x, int y) {
    uint32_t v = 0;
    std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    return v;
}

// Distinct colours on a grid over the picture; a blank or single-colour screen has very few.
inline size_t Colours(const SDL_Surface* png, int step = 3) {
    std::set<uint32_t> colours;
    for (int y = 0; y < png->h; y += step)
        for (int x = 0; x < png->w; x += step)
            colours.insert(Pixel(png, x, y));
    return colours.size();
}

// A window run over the shipped content, saving under the test output directory as `name`.png with its
// settings in a fresh scratch folder of its own (the caller removes config.dataDir).
inline engine::AppConfig WindowConfig(const std::string& name, int frames) {
    namespace fs = std::filesystem;
    engine::AppConfig config;
    config.frames = frames;
    config.screenshot = fs::path(EMBERWAKE_WINDOW_OUTPUT_DIR) / (name + ".png");
    config.dataDir = enginetest::MakeTempDir((name + "_data").c_str());
    config.contentDir = EMBERWAKE_SOURCE_CONTENT_DIR;
    return config;
}

}  // namespace game_window
