#include "world/ResourcesLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"

namespace Game {

void ResourcesLoader::Awake() {
    engine::SceneObject::DontDestroyOnLoad(GetObject());
}

std::string ResourcesLoader::GetName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ResourcesLoader::LoadTemplateAsync(const std::string& address, TemplateCallback onComplete,
                                        bool autoUnload, std::function<void()> onFailed) {
    auto it = m_LoadDic.find(address);
    if (it != m_LoadDic.end()) {
        if (it->second.done) {
            if (onComplete)
                onComplete(it->second.asset);
        } else {
            it->second.waiting.push_back(std::move(onComplete));
        }
        return;
    }
    Record& rec = m_LoadDic[address];
    rec.waiting.push_back(std::move(onComplete));
    rec.onFailed = std::move(onFailed);
    rec.autoUnload = autoUnload;
    StartRoutine(Load(address));
}

engine::Routine ResourcesLoader::Load(std::string address) {
    co_await engine::WaitFrame{};
    auto& engine = engine::Engine::Get();
    auto file = engine::PrefabPath(address, engine.Config().contentDir);
    engine::TemplateDocument doc = engine.Registry().Templates().Get(file, "prefab", address);
    auto it = m_LoadDic.find(address);
    if (it == m_LoadDic.end())
        co_return;  // unloaded meanwhile
    if (!doc) {
        // Forget the failed load so that a later request tries again.
        auto failed = std::move(it->second.onFailed);
        m_LoadDic.erase(it);
        engine::Log::Error(address + " load fail!");
        if (failed)
            engine::Guarded("load failure callback of " + address, failed);
        co_return;
    }
    it->second.done = true;
    it->second.asset = TemplateAsset{address, doc};
    TemplateAsset asset = it->second.asset;
    auto waiting = std::move(it->second.waiting);
    bool autoUnload = it->second.autoUnload;
    for (auto& cb : waiting)
        if (cb)
            engine::Guarded("load callback of " + address, [&] { cb(asset); });
    if (autoUnload)
        UnLoadAsset(address);
}

std::optional<std::string> ResourcesLoader::LoadText(const std::string& path) {
    const std::filesystem::path base = engine::Engine::Get().Config().contentDir / path;
    for (const char* ext : {".json", ".txt"}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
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
    m_LoadDic.erase(address);
}

}  // namespace Game
