/*
 * Loads atlas descriptions from JSON and looks sprites up in them by name. A reference is first
 * cut in two by SplitReference, then Get finds the atlas in its cache or loads it from the search
 * folders in order, and Find gives the sprite's rectangle and pivot. The pointers returned point
 * into the library's own maps, so they last only until it is cleared or destroyed.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const fs::path& jsonFile) {
    std::ifstream in(jsonFile, std::ios::binary);
    if (!in) {
        Log::Error("atlas " + jsonFile.string() + " could not be opened");
        return nullptr;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, so the check
    // below must run before anything is read from it.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        Log::Error("atlas " + jsonFile.string() + " is not an atlas description (no \"sprites\" object)");
        return nullptr;
    }
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->name_ = jsonFile.stem().string();
    atlas->image_ = fs::path(jsonFile).replace_extension(".png");
    if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end() && ppu->is_number() && ppu->get<float>() > 0.f)
        atlas->pixelsPerUnit_ = ppu->get<float>();
    for (auto& item : j["sprites"].items()) {
        const std::string& name = item.key();
        auto& v = item.value();
        // The fallback's type picks the type read: 0 reads an int, 0.5f a float. A missing or
        // non-numeric field gives the fallback.
        auto num = [&v](const char* key, auto fallback) {
            auto it = v.find(key);
            return it != v.end() && it->is_number() ? it->template get<decltype(fallback)>() : fallback;
        };
        if (!v.is_object()) {
            Log::Error("atlas " + atlas->name_ + ": sprite " + name + " is not an object; skipped");
            continue;
        }
        AtlasSprite s{num("x", 0),
                      num("y", 0),
                      num("w", 0),
                      num("h", 0),
                      num("pivotX", 0.5f),
                      num("pivotY", 0.5f),
                      num("pixelsPerUnit", atlas->pixelsPerUnit_)};
        if (!(s.pixelsPerUnit > 0.f))
            s.pixelsPerUnit = atlas->pixelsPerUnit_;
        // A missing w or h was read as 0, so incomplete entries are dropped here too.
        if (s.w <= 0 || s.h <= 0 || s.x < 0 || s.y < 0) {
            Log::Error("atlas " + atlas->name_ + ": sprite " + name + " has no area; skipped");
            continue;
        }
        atlas->sprites_[name] = s;
    }
    return atlas;
}

const AtlasSprite* SpriteAtlas::Find(std::string_view sprite) const {
    auto it = sprites_.find(sprite);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<fs::path> SpriteAtlasLibrary::DefaultDirs() {
    std::vector<fs::path> dirs;
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, the error code is set and the folder is
    // left out.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        dirs.push_back(exe.parent_path() / "atlases");
#ifdef EMBERWAKE_ATLAS_DIR
    dirs.emplace_back(EMBERWAKE_ATLAS_DIR);
#endif
    return dirs;
}

bool SpriteAtlasLibrary::SplitReference(std::string_view ref, std::string& atlas, std::string& sprite) {
    size_t slash = ref.find('/');
    // "Hud/heart" splits at 3 into "Hud" and "heart". "/heart", "Hud/", "Hud/a/heart" and
    // "Hud/heart.png" are all refused, and the outputs are then left untouched.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= ref.size())
        return false;
    std::string_view rest = ref.substr(slash + 1);
    if (rest.find('/') != std::string_view::npos || rest.find('.') != std::string_view::npos)
        return false;
    atlas.assign(ref.substr(0, slash));
    sprite.assign(rest);
    return true;
}

const SpriteAtlas* SpriteAtlasLibrary::Get(std::string_view atlas) {
    if (auto it = atlases_.find(atlas); it != atlases_.end())
        return it->second.get();
    // The empty slot goes in before the search, so a failed atlas stays cached as null and later
    // calls neither search nor log again.
    std::unique_ptr<SpriteAtlas>& slot = atlases_[std::string(atlas)];
    std::error_code ec;
    for (const fs::path& dir : dirs_) {
        fs::path file = dir / (std::string(atlas) + ".json");
        if (fs::is_regular_file(file, ec)) {
            slot = SpriteAtlas::Load(file);
            // The first folder holding the file decides, even if loading it fails.
            return slot.get();
        }
    }
    std::string where;
    for (const fs::path& dir : dirs_)
        where += (where.empty() ? "" : ", ") + dir.string();
    Log::Error("atlas " + std::string(atlas) + " not found (looked in " + where + ")");
    return nullptr;
}

}  // namespace engine
