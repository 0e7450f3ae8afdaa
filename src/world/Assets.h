#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/templates/TemplateCache.h"

namespace Game {

// What the loader hands out. Assets are shared and immutable; a callback given none means the load failed.
template <class T>
using AssetPtr = std::shared_ptr<const T>;

enum class AssetType {
    AudioClip = 0,
    TextAsset = 1,
    Template = 2,
    Sprite = 3,
    Atlas = 4,
    Shader = 5,
    FontAsset = 6,
    Material = 7
};

// An object template found by address; instantiate it with engine::Instantiate.
struct TemplateAsset {
    std::string address;
    engine::TemplateDocument document;
};

struct TextAsset {
    std::string path;
    std::string text;
};

// A sprite by reference: "<Atlas>/<name>" for atlas sprites, the art path for loose ones. The renderer
// resolves the reference; one it cannot find is drawn as a placeholder.
struct SpriteAsset {
    std::string atlas;
    std::string name;
    std::string texture;  // image path under the content directory, when known
    engine::Rect rect{};
    std::string Reference() const { return atlas.empty() ? name : atlas + "/" + name; }
};

// The sprites of one atlas by name: the packed atlas the build wrote, else the art sources (a build
// that has not packed yet still knows which names exist).
struct AtlasAsset {
    std::string name;
    std::shared_ptr<const engine::SpriteAtlas> packed;
    std::map<std::string, std::shared_ptr<const SpriteAsset>> sprites;
    // The sprite of that name, or none.
    AssetPtr<SpriteAsset> GetSprite(const std::string& spriteName) const {
        auto it = sprites.find(spriteName);
        if (it != sprites.end())
            return it->second;
        const engine::AtlasSprite* p = packed ? packed->Find(spriteName) : nullptr;
        if (!p)
            return nullptr;
        auto s = std::make_shared<SpriteAsset>();
        s->atlas = name;
        s->name = spriteName;
        s->texture = packed->ImagePath().generic_string();
        s->rect = {float(p->x), float(p->y), float(p->w), float(p->h)};
        return s;
    }
};

}  // namespace Game
