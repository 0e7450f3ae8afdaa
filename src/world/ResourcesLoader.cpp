/*
 * Turns addresses into shared assets, either on a later frame or at once. Request gathers callers
 * in one record per kind and address in m_LoadDic; the Load routine then gets the asset from Read
 * and answers them. LoadSync and LoadText bypass the records and read on each call. Dropping a
 * record does not free an asset that someone still holds; it only makes the next request read it
 * again.
 */
#include "world/ResourcesLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"

namespace Game {

namespace fs = std::filesystem;

namespace {

const fs::path& ContentDir() {
    return engine::Engine::Get().Config().contentDir;
}

// A sprite's image under <content>/art: the rasterised one if the build made it, else its source.
std::optional<fs::path> SpriteFile(const std::string& reference) {
    for (const char* ext : {".png", ".svg"}) {
        fs::path file = ContentDir() / "art" / reference;
        // Appends rather than replaces, so a dot in the name survives: "ui/coin.v2" becomes
        // "ui/coin.v2.png".
        file += ext;
        std::error_code ec;
        if (fs::is_regular_file(file, ec))
            return file;
    }
    return std::nullopt;
}

// The texture path is kept relative to the content folder with forward slashes, such as
// "art/ui/coin.png". The rect stays at its default, since the image is the whole sprite.
std::shared_ptr<const SpriteAsset> MakeSprite(std::string atlas, std::string name, const fs::path& file) {
    auto s = std::make_shared<SpriteAsset>();
    s->atlas = std::move(atlas);
    s->name = std::move(name);
    s->texture = fs::relative(file, ContentDir()).generic_string();
    return s;
}

// The first directory that has the atlas's .json decides the result; later ones are not tried.
std::shared_ptr<const engine::SpriteAtlas> ReadPacked(const std::string& name) {
    for (const fs::path& dir : engine::SpriteAtlasLibrary::DefaultDirs()) {
        fs::path json = dir / (name + ".json");
        std::error_code ec;
        if (fs::is_regular_file(json, ec))
            return engine::SpriteAtlas::Load(json);
    }
    return nullptr;
}

std::shared_ptr<const AtlasAsset> ReadAtlas(const std::string& name) {
    // An empty name would make the path below the art folder itself and turn loose images into an
    // atlas.
    if (name.empty())
        return nullptr;
    auto atlas = std::make_shared<AtlasAsset>();
    atlas->name = name;
    atlas->packed = ReadPacked(name);
    fs::path dir = ContentDir() / "art" / name;
    std::error_code ec;
    bool sources = fs::is_directory(dir, ec);
    // One source is enough: a packed atlas needs no image folder, and a folder needs no packed
    // atlas.
    if (!atlas->packed && !sources)
        return nullptr;
    if (sources) {
        // Only .svg files directly in the folder become sprites, named by their stem. With ec
        // passed, a folder that cannot be opened gives an empty walk instead of an exception.
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const fs::path& p = entry.path();
            if (entry.is_regular_file(ec) && p.extension() == ".svg")
                atlas->sprites[p.stem().string()] = MakeSprite(name, p.stem().string(), p);
        }
    }
    // Packed sprites win: they carry the place in the atlas page the renderer draws from.
    if (atlas->packed) {
        for (auto& [spriteName, sprite] : atlas->sprites) {
            if (const engine::AtlasSprite* packedSprite = atlas->packed->Find(spriteName)) {
                // The stored sprite is const and shared, so a changed copy takes its place. A
                // packed sprite at x 64, y 0 of size 32 by 32 gets the rect {64, 0, 32, 32} and
                // the page image as its texture.
                auto s = std::make_shared<SpriteAsset>(*sprite);
                s->texture = atlas->packed->ImagePath().generic_string();
                s->rect = {float(packedSprite->x), float(packedSprite->y), float(packedSprite->w),
                           float(packedSprite->h)};
                sprite = s;
            }
        }
    }
    return atlas;
}

}  // namespace

void ResourcesLoader::Awake() {
    // Keeps the loader, its records and its running loads through a scene change.
    engine::SceneObject::DontDestroyOnLoad(GetObject());
}

// "ui/icons/coin" gives "coin"; a path without a slash comes back whole, and one that ends in a
// slash gives an empty name.
std::string ResourcesLoader::GetName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Walks the whole map because the kind comes first in the key and is not known here. A load still
// running counts as recorded.
bool ResourcesLoader::IsRecorded(const std::string& address) const {
    for (auto& [key, rec] : m_LoadDic)
        if (key.second == address)
            return true;
    return false;
}

void ResourcesLoader::LoadTemplateAsync(const std::string& address, TemplateCallback onComplete,
                                        bool autoUnload, std::function<void()> onFailed) {
    LoadAsync<TemplateAsset>(
        address,
        [cb = std::move(onComplete)](AssetPtr<TemplateAsset> asset) {
            // The callback takes a reference and so cannot be told of a missing asset; a failure
            // is reported through onFailed.
            if (asset && cb)
                cb(*asset);
        },
        autoUnload, std::move(onFailed));
}

void ResourcesLoader::Request(Kind kind, const std::string& address, RawCallback cb, bool autoUnload,
                              std::function<void()> onFailed) {
    Key key{kind, address};
    auto it = m_LoadDic.find(key);
    if (it != m_LoadDic.end()) {
        // A finished record answers inside this call, so callers must be ready for the callback to
        // run before Request returns.
        if (it->second.done) {
            if (cb)
                cb(it->second.asset);
        } else {
            // Joining adds only the callback; autoUnload and onFailed remain those of the request
            // that made the record.
            it->second.waiting.push_back(std::move(cb));
        }
        return;
    }
    // The record must exist before the routine starts, because Load gives up when it finds no
    // record for its key.
    Record& rec = m_LoadDic[key];
    rec.waiting.push_back(std::move(cb));
    rec.onFailed = std::move(onFailed);
    rec.autoUnload = autoUnload;
    StartRoutine(Load(kind, address));
}

// Reads one asset without touching the records; null means it is missing or not usable.
std::shared_ptr<const void> ResourcesLoader::Read(Kind kind, const std::string& address) {
    switch (kind) {
        case Kind::Template: {
            auto& engine = engine::Engine::Get();
            fs::path file = engine::PrefabPath(address, ContentDir());
            std::error_code ec;
            if (!fs::is_regular_file(file, ec))
                return nullptr;
            engine::TemplateDocument doc = engine.Registry().Templates().Get(file, "prefab", address);
            // A file that exists but does not hold a prefab document for this address counts as
            // missing.
            if (!doc || !engine::TemplateBuilder::IsPrefabDocument(*doc, address))
                return nullptr;
            return std::make_shared<const TemplateAsset>(TemplateAsset{address, doc});
        }
        case Kind::Text: {
            std::optional<std::string> text = LoadText(address);
            return text ? std::make_shared<const TextAsset>(TextAsset{address, std::move(*text)}) : nullptr;
        }
        case Kind::Sprite: {
            std::optional<fs::path> file = SpriteFile(address);
            if (!file)
                return nullptr;
            size_t slash = address.rfind('/');
            // "ui/icons/coin" gives the atlas "ui/icons" and the name "coin"; without a slash the
            // atlas is empty.
            std::string atlas = slash == std::string::npos ? std::string() : address.substr(0, slash);
            return MakeSprite(std::move(atlas), GetName(address), *file);
        }
        case Kind::Atlas:
            return ReadAtlas(address);
        case Kind::AudioClip:
            return ReadAudioClipAsset(address);
        case Kind::Font:
            return ReadFontAsset(address);
        case Kind::Material:
            return ReadMaterialAsset(address);
    }
    return nullptr;
}

// The address is taken by value because the routine outlives the caller's string once it waits.
engine::Routine ResourcesLoader::Load(Kind kind, std::string address) {
    // The wait lets further requests of this frame join the record, and keeps a first request from
    // being answered inside its own call.
    co_await engine::WaitFrame{};
    if (IsDestroyed())
        co_return;  // its world is gone: nobody is left to answer
    Key key{kind, address};
    if (!m_LoadDic.count(key))
        co_return;  // unloaded meanwhile
    std::shared_ptr<const void> asset;
    engine::Guarded("load of " + address, [&] { asset = Read(kind, address); });
    auto it = m_LoadDic.find(key);
    if (it == m_LoadDic.end())
        co_return;
    if (!asset) {
        // Forget the failed load so that a later request tries again; every waiter hears of it.
        Record rec = std::move(it->second);
        // Erased before the callbacks run, so one that asks for the address again starts a new
        // load instead of joining the failed one.
        m_LoadDic.erase(it);
        engine::Log::Error(address + " load fail!");
        if (rec.onFailed)
            engine::Guarded("load failure callback of " + address, rec.onFailed);
        for (auto& cb : rec.waiting)
            if (cb)
                engine::Guarded("load callback of " + address, [&] { cb(nullptr); });
        co_return;
    }
    // The record is complete before anyone is called: a callback that requests the same address is
    // answered at once, and the moved list cannot change while it is walked.
    it->second.done = true;
    it->second.asset = asset;
    auto waiting = std::move(it->second.waiting);
    it->second.waiting.clear();
    bool autoUnload = it->second.autoUnload;
    for (auto& cb : waiting) {
        // A callback can destroy the loader, after which its members must not be touched.
        if (IsDestroyed())
            co_return;
        if (cb)
            engine::Guarded("load callback of " + address, [&] { cb(asset); });
    }
    // Erases by key, since a callback may have unloaded the record and left the iterator invalid;
    // a missing key does nothing.
    if (autoUnload)
        m_LoadDic.erase(key);
}

engine::SceneObject* ResourcesLoader::LoadObject(const std::string& path) {
    // Shared with the callback, which may run long after LoadObject has returned. The flag tells
    // the two cases apart: an instance made during the call is returned, while a later one is not
    // stored here.
    struct Call {
        bool returned = false;
        engine::SceneObject* made = nullptr;
    };
    auto call = std::make_shared<Call>();
    std::string name = GetName(path);
    LoadAsync<TemplateAsset>(
        path,
        [call, name](AssetPtr<TemplateAsset> asset) {
            if (!asset)
                return;
            engine::SceneObject* obj = engine::Instantiate(*asset->document, name);
            if (obj)
                obj->SetName(name);
            if (!call->returned)
                call->made = obj;
        },
        true);
    call->returned = true;
    if (!call->made)
        engine::Log::Error(path + " load fail!");
    return call->made;
}

// The kind comes from the class the caller asked for and the type from its argument. Both must
// agree, or the result is null; this keeps the cast in Load<T> from treating one asset class as
// another.
std::shared_ptr<const void> ResourcesLoader::LoadSync(Kind kind, const std::string& path, AssetType type) {
    std::shared_ptr<const void> result;
    switch (type) {
        case AssetType::Atlas: {
            size_t slash = path.rfind('/');
            // "ui/icons/coin" reads the atlas "ui/icons" and asks it for "coin"; a path without a
            // slash names no atlas and gives none.
            if (kind == Kind::Sprite && slash != std::string::npos)
                if (auto atlas = ReadAtlas(path.substr(0, slash)))
                    result = atlas->GetSprite(path.substr(slash + 1));
            break;
        }
        case AssetType::Sprite:
            if (kind == Kind::Sprite)
                result = Read(Kind::Sprite, path);
            break;
        case AssetType::TextAsset:
            if (kind == Kind::Text)
                result = Read(Kind::Text, path);
            break;
        default:
            break;
    }
    if (!result)
        engine::Log::Error(path + " load fail!");
    return result;
}

// The .json file wins over a .txt of the same name. An empty file gives an empty text, not none,
// and a read error ends the search without trying the next extension.
std::optional<std::string> ResourcesLoader::LoadText(const std::string& path) {
    const fs::path base = ContentDir() / path;
    for (const char* ext : {".json", ".txt"}) {
        fs::path file = base;
        file += ext;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            continue;
        // Binary mode keeps the bytes as they are, with no change of line ends.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad())
            break;
        return std::move(text).str();
    }
    engine::Log::Error(path + " load fail!");
    return std::nullopt;
}

void ResourcesLoader::UnLoadAsset(const std::string& address) {
    // Drops the address for every kind. A load still waiting for its frame then finds no record
    // and ends without calling its waiters.
    std::erase_if(m_LoadDic, [&](const auto& kv) { return kv.first.second == address; });
}

}  // namespace Game
