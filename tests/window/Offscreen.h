#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/testing/Headless.h"

namespace offscreen {

// A headless run drawing into an offscreen picture of that size, over `content` when given.
inline engine::testing::HeadlessOptions Options(int width, int height,
                                                const std::filesystem::path& content = {}) {
    engine::testing::HeadlessOptions o;
    o.width = width;
    o.height = height;
    o.renderer = engine::SdlRenderer::Offscreen(width, height);
    if (!content.empty())
        o.contentDir = content;
    return o;
}

// A square picture of one ARGB colour, written as PNG.
inline void WriteSolidPng(const std::filesystem::path& file, int size, uint32_t argb) {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, argb);
    IMG_SavePNG(s.get(), file.string().c_str());
}

}  // namespace offscreen
