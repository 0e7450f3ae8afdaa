#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Lifecycle.h"
#include "engine/log/Log.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

class LoaderAssetMgr;

enum class SaveType { Local = 0, Net = 1 };

// A storage back-end for whole records as text.
class ISave {
  public:
    virtual ~ISave() = default;
    virtual void Save(const std::string& url, const std::string& content) = 0;
    // The stored text, or empty when there is none.
    virtual std::string LoadText(const std::string& url) = 0;
    // Keeps a text that could not be read, so that a later save never destroys it.
    virtual void KeepUnreadable(const std::string& url, const std::string& content) = 0;
};

// Writes into the settings store and flushes at once.
class LocalSave final : public ISave {
  public:
    void Save(const std::string& url, const std::string& content) override;
    std::string LoadText(const std::string& url) override;
    void KeepUnreadable(const std::string& url, const std::string& content) override;
};

// The stand-by network back-end: keeps nothing.
class NetSave final : public ISave {
  public:
    void Save(const std::string&, const std::string&) override {}
    std::string LoadText(const std::string&) override { return {}; }
    void KeepUnreadable(const std::string&, const std::string&) override {}
};

// Turns a record name into a storage key and hands the JSON text to the back-end.
class SaveMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;

    void InjectFields(Injection::Injector& injector) override;
    void Awake() override;
    void SetSaveType(SaveType type) { saveType = type; }
    void Save(const std::string& filName, const std::string& content);

    // A missing or empty record gives a fresh T. An unreadable one is logged and kept aside under its
    // key + ".unreadable", and a fresh T is returned: the player's old data is never overwritten unseen.
    template <class T>
    T Load(const std::string& filName) {
        if (!m_ISave)
            return T{};
        std::string key = KeyOf(filName);
        std::string text = m_ISave->LoadText(key);
        if (text.empty())
            return T{};
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const std::exception& e) {
            engine::Log::Error("save " + filName + " cannot be read (" + e.what() +
                               "); kept aside, starting fresh");
            m_ISave->KeepUnreadable(key, text);
            return T{};
        }
    }

    std::string KeyOf(const std::string& filName) const;
    void Dispose() override;

  private:
    LoaderAssetMgr* loaderAssetMgr = nullptr;
    std::unique_ptr<ISave> m_ISave;
    std::string filePath;
    SaveType saveType = SaveType::Local;
};

}  // namespace Game
