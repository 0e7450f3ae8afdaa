/*
 * Keeps named text records in the engine's settings store, with a backup beside each one. Calls go
 * from SaveMgr, which works out keys, backups and moves from old keys, to the back-end chosen in
 * Awake, and in the local case on to the store. Before Awake and after Dispose there is no
 * back-end, and loads, saves and flushes then give empty or false results instead of failing.
 */
#include "world/SaveMgr.h"

#include "engine/Engine.h"
#include "engine/storage/Settings.h"
#include "world/LoaderAssetMgr.h"

namespace Game {
namespace {

// Null while no engine exists; the LocalSave methods turn that into an empty result, false or no
// action.
engine::Settings* Store() {
    engine::Engine* e = engine::Engine::TryGet();
    return e ? &e->GetSettings() : nullptr;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test must come first: with a longer `end` the unsigned subtraction would wrap round
    // and substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool Readable(const std::string& text) {
    return !text.empty() && nlohmann::json::accept(text);
}

}  // namespace

void LocalSave::Save(const std::string& url, const std::string& content) {
    Set(url, content);
    Flush();
}

std::string LocalSave::LoadText(const std::string& url) {
    engine::Settings* s = Store();
    return s ? s->GetString(url, "") : std::string();
}

std::string LocalSave::LoadRawText(const std::string& url) {
    engine::Settings* s = Store();
    return s ? s->GetRawText(url) : std::string();
}

std::vector<std::string> LocalSave::LoadPreviousTexts(const std::vector<std::string>& urls) {
    engine::Settings* s = Store();
    // Without a store the result still has one empty text per url, so callers can match results to
    // urls by position.
    return s ? s->BackupRawTexts(urls) : std::vector<std::string>(urls.size());
}

void LocalSave::Set(const std::string& url, const std::string& content) {
    if (engine::Settings* s = Store())
        s->SetString(url, content);
}

void LocalSave::Remove(const std::string& url) {
    if (engine::Settings* s = Store())
        s->DeleteKey(url);
}

bool LocalSave::Has(const std::string& url) {
    engine::Settings* s = Store();
    return s && s->HasKey(url);
}

std::vector<std::string> LocalSave::Keys() {
    engine::Settings* s = Store();
    return s ? s->Keys() : std::vector<std::string>{};
}

bool LocalSave::Flush() {
    engine::Settings* s = Store();
    return s && s->Save();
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

void SaveMgr::Save(const std::string& filName, const std::string& content) {
    if (!m_ISave)
        return;
    const std::string key = KeyOf(filName);
    // The text being replaced was the last good save; it becomes the backup in the same write.
    std::string previous = m_ISave->LoadText(key);
    // Saving the same text again must not push out the older backup. With A in the backup and B
    // stored, saving B leaves A there, while saving C makes B the backup. An unreadable previous
    // text never replaces a readable one.
    if (previous != content && Readable(previous))
        m_ISave->Set(key + ".bak", previous);
    m_ISave->Save(key, content);
}

std::string SaveMgr::LoadText(const std::string& filName) {
    if (!m_ISave)
        return {};
    const std::string key = KeyOf(filName);
    TakeOverOldKey(key);
    return m_ISave->LoadText(key);
}

std::string SaveMgr::LoadRawText(const std::string& filName) {
    return m_ISave ? m_ISave->LoadRawText(KeyOf(filName)) : std::string();
}

std::vector<std::string> SaveMgr::LoadBackupTexts(const std::string& filName) {
    std::vector<std::string> texts;
    if (!m_ISave)
        return texts;
    const std::string key = KeyOf(filName);
    // The store's own previous file counts too: it is the backup when the whole store was replaced.
    if (std::string kept = m_ISave->LoadText(key + ".bak"); !kept.empty())
        texts.push_back(std::move(kept));
    // The previous file is asked for the record first and its backup second, so at most three
    // texts come back.
    for (std::string& text : m_ISave->LoadPreviousTexts({key, key + ".bak"}))
        if (!text.empty())
            texts.push_back(std::move(text));
    return texts;
}

std::string SaveMgr::KeepAside(const std::string& filName, const std::string& text) {
    if (!m_ISave)
        return {};
    const std::string base = KeyOf(filName) + ".unreadable";
    std::string key = base;
    // Probes for the first free key: if "N.txt.unreadable" and "N.txt.unreadable.1" exist, the
    // text goes to "N.txt.unreadable.2".
    for (int n = 1; m_ISave->Has(key); ++n)
        key = base + "." + std::to_string(n);
    m_ISave->Save(key, text);
    return key;
}

// Needs a back-end, which LoadText checks before calling. A non-empty text under the new key wins,
// so the search over all keys is skipped once a record has moved.
void SaveMgr::TakeOverOldKey(const std::string& key) {
    if (!m_ISave->LoadText(key).empty())
        return;
    for (const std::string& old : m_ISave->Keys()) {
        // The separator is part of the match: for "N.txt", "data/N.txt" fits but "data/MyN.txt"
        // does not. The first match with a non-empty text is taken and the search ends there.
        if (!EndsWith(old, "/" + key) && !EndsWith(old, "\\" + key))
            continue;
        std::string text = m_ISave->LoadText(old);
        if (text.empty())
            continue;
        engine::Log::Info("save: " + key + " taken over from the old key " + old);
        m_ISave->Set(key, text);
        // The old copy goes only once the new one is on disk.
        if (m_ISave->Flush()) {
            m_ISave->Remove(old);
            m_ISave->Flush();
        } else {
            engine::Log::Warning("save: " + key + " could not be written; the old key " + old + " is kept");
        }
        return;
    }
}

bool SaveMgr::Flush() {
    return m_ISave && m_ISave->Flush();
}

void SaveMgr::Dispose() {
    loaderAssetMgr = nullptr;
    m_ISave.reset();
}

}  // namespace Game
