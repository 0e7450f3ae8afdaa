#include "world/SaveMgr.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/storage/Settings.h"
#include "world/LoaderAssetMgr.h"

namespace Game {
namespace {

engine::Settings* Store() {
    engine::Engine* e = engine::Engine::TryGet();
    return e ? &e->GetSettings() : nullptr;
}

}  // namespace

void LocalSave::Save(const std::string& url, const std::string& content) {
    engine::Settings* s = Store();
    if (!s)
        return;
    s->SetString(url, content);
    s->Save();
}

std::string LocalSave::LoadText(const std::string& url) {
    engine::Settings* s = Store();
    return s ? s->GetString(url, "") : std::string();
}

void LocalSave::KeepUnreadable(const std::string& url, const std::string& content) {
    engine::Settings* s = Store();
    if (!s)
        return;
    s->SetString(url + ".unreadable", content);
    s->Save();
}

void SaveMgr::InjectFields(Injection::Injector& injector) {
    loaderAssetMgr = injector.Get<LoaderAssetMgr>();
}

void SaveMgr::Awake() {
    engine::Engine* e = engine::Engine::TryGet();
    filePath = e ? e->Config().dataDir.string() : std::string();
    if (saveType == SaveType::Net)
        m_ISave = std::make_unique<NetSave>();
    else
        m_ISave = std::make_unique<LocalSave>();
}

std::string SaveMgr::KeyOf(const std::string& filName) const {
    return (std::filesystem::path(filePath) / (filName + ".txt")).string();
}

void SaveMgr::Save(const std::string& filName, const std::string& content) {
    if (m_ISave)
        m_ISave->Save(KeyOf(filName), content);
}

void SaveMgr::Dispose() {
    loaderAssetMgr = nullptr;
    m_ISave.reset();
}

}  // namespace Game
