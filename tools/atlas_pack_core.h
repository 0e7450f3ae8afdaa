#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The pure part of the atlas packer: reads the folder settings, packs images and writes the atlas.
namespace atlaspack {

struct Pivot {
    float x = 0.5f;  // 0 left .. 1 right
    float y = 0.5f;  // 0 bottom .. 1 top
};

struct FolderSettings {
    double zoom = 1.0;                         // raster scale of the sources (raster.json "zoom")
    std::map<std::string, double> spriteZoom;  // per sprite (raster.json "sprites"), else `zoom`
    double ZoomOf(const std::string& sprite) const {
        auto it = spriteZoom.find(sprite);
        return it == spriteZoom.end() ? zoom : it->second;
    }
    int padding = 2;  // transparent pixels between sprites, beyond the extruded edge
    int maxSize = 4096;
    std::map<std::string, Pivot> pivots;  // pivots.json
};

struct Image {
    std::string name;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

struct Placed {
    int x = 0, y = 0, w = 0, h = 0;
    Pivot pivot;
    float pixelsPerUnit = 100.f;
};

struct Packed {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::map<std::string, Placed> sprites;
    float pixelsPerUnit = 100.f;  // of most sprites; a sprite raster at its own zoom says so
};

// Missing settings files keep the defaults; a malformed one is an error.
bool ReadSettings(const std::filesystem::path& folder, FolderSettings& out, std::string& err);
bool LoadPng(const std::filesystem::path& file, Image& out);
// Packs into the smallest power-of-two page that fits, each sprite with a one-pixel extruded border.
bool Pack(const std::vector<Image>& images, const FolderSettings& settings, Packed& out, std::string& err);
std::string AtlasJson(const Packed& packed);
bool WriteAtlas(const Packed& packed, const std::filesystem::path& png, const std::filesystem::path& json,
                std::string& err);

}  // namespace atlaspack
