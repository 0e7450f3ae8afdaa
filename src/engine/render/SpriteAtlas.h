#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sprite's place in its atlas page: pixels from the top-left, pivot in 0..1 from the bottom-left.
struct AtlasSprite {
    int x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 100.f;  // raster density: the atlas's, unless the sprite gives its own
};

// A packed atlas as written by the build: <Name>.json describing the sprites of <Name>.png.
class SpriteAtlas {
  public:
    // Logs and returns none when the description is missing or malformed.
    static std::unique_ptr<SpriteAtlas> Load(const std::filesystem::path& jsonFile);

    const std::string& Name() const { return name_; }
    const std::filesystem::path& ImagePath() const { return image_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    size_t Count() const { return sprites_.size(); }
    const AtlasSprite* Find(std::string_view sprite) const;

  private:
    std::string name_;
    std::filesystem::path image_;
    float pixelsPerUnit_ = 100.f;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
};

// Atlases by name, each read on first use from the first search folder that has it.
class SpriteAtlasLibrary {
  public:
    SpriteAtlasLibrary() : SpriteAtlasLibrary(DefaultDirs()) {}
    explicit SpriteAtlasLibrary(std::vector<std::filesystem::path> dirs) : dirs_(std::move(dirs)) {}

    // <exe dir>/atlases, then the build tree's atlas folder.
    static std::vector<std::filesystem::path> DefaultDirs();
    // "<Atlas>/<sprite>" with no file extension; anything else is a plain image path.
    static bool SplitReference(std::string_view ref, std::string& atlas, std::string& sprite);

    // None (logged once per atlas) when no folder has it or it is broken.
    const SpriteAtlas* Get(std::string_view atlas);
    void Clear() { atlases_.clear(); }

  private:
    std::vector<std::filesystem::path> dirs_;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases_;
};

}  // namespace engine
