#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Lifecycle.h"
#include "engine/log/Log.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

class LoaderAssetMgr;

enum class SaveType { Local = 0, Net = 1 };

// A storage back-end for texts by key. Set only changes memory; Save sets and writes at once, as
// does Flush for everything set so far.
class ISave {
  public:
    virtual ~ISave() = default;
    virtual void Save(const std::string& url, const std::string& content) = 0;
    // The stored text, or empty when there is none.
    virtual std::string LoadText(const std::string& url) = 0;
    // What is stored whatever its type (a value that is not a text as JSON); empty when nothing is.
    virtual std::string LoadRawText(const std::string& url) = 0;
    // The texts as the back-end's own previous copy holds them, one per url in order (empty where it
    // keeps none).
    virtual std::vector<std::string> LoadPreviousTexts(const std::vector<std::string>& urls) = 0;
    virtual void Set(const std::string& url, const std::string& content) = 0;
    virtual void Remove(const std::string& url) = 0;
    virtual bool Has(const std::string& url) = 0;
    virtual std::vector<std::string> Keys() = 0;
    virtual bool Flush() = 0;
};

// Over the engine's settings store, which writes atomically and keeps its previous file.
class LocalSave final : public ISave {
  public:
    void Save(const std::string& url, const std::string& content) override;
    std::string LoadText(const std::string& url) override;
    std::string LoadRawText(const std::string& url) override;
    std::vector<std::string> LoadPreviousTexts(const std::vector<std::string>& urls) override;
    void Set(const std::string& url, const std::string& content) override;
    void Remove(const std::string& url) override;
    bool Has(const std::string& url) override;
    std::vector<std::string> Keys() override;
    bool Flush() override;
};

// The stand-by network back-end: keeps nothing.
class NetSave final : public ISave {
  public:
    void Save(const std::string&, const std::string&) override {}
    std::string LoadText(const std::string&) override { return {}; }
    std::string LoadRawText(const std::string&) override { return {}; }
    std::vector<std::string> LoadPreviousTexts(const std::vector<std::string>& urls) override {
        return std::vector<std::string>(urls.size());
    }
    void Set(const std::string&, const std::string&) override {}
    void Remove(const std::string&) override {}
    bool Has(const std::string&) override { return false; }
    std::vector<std::string> Keys() override { return {}; }
    bool Flush() override { return false; }
};

// The world's save service: a record named N is stored under the key "N.txt" (the same wherever the
// data folder lives). Each save keeps the previous readable text under "N.txt.bak", in the same write.
// A text that cannot be read is kept aside under "N.txt.unreadable" (then .1, .2, ...) and never
// overwritten. A record found only under an older key holding the data folder's path ("…/N.txt") is
// taken over: written under the new key first, and only then the old key removed.
class SaveMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;

    void InjectFields(Injection::Injector& injector) override;
    void Awake() override;
    // Takes effect only before Awake.
    void SetSaveType(SaveType type) { saveType = type; }

    void Save(const std::string& filName, const std::string& content);

    // A missing or empty record gives a fresh T; an unreadable one is logged, kept aside, and a fresh T
    // is returned.
    template <class T>
    T Load(const std::string& filName) {
        std::string text = LoadText(filName);
        if (text.empty())
            return T{};
        try {
            nlohmann::json j = nlohmann::json::parse(text);
            return j.get<T>();
        } catch (const std::exception& e) {
            engine::Log::Error("save: " + KeyOf(filName) + " cannot be read (" + e.what() +
                               "); kept aside, starting fresh");
            KeepAside(filName, text);
            return T{};
        }
    }

    // The stored text of a record (empty when none), after taking over an old path-holding key.
    std::string LoadText(const std::string& filName);
    // What is stored under a record whatever its type, so that a value that is not a text can be kept
    // aside like any unreadable one (empty when nothing is stored).
    std::string LoadRawText(const std::string& filName);
    // The record's earlier texts, best first: the copy kept at its last save, then what the store's
    // previous file holds for it. Empty ones are left out.
    std::vector<std::string> LoadBackupTexts(const std::string& filName);
    // Stores an unreadable text under a key of its own; returns that key (empty without a back-end).
    std::string KeepAside(const std::string& filName, const std::string& text);

    // Writes everything set in the store so far (the profile model's own keys) in one write.
    bool Flush();

    static std::string KeyOf(std::string_view filName) { return std::string(filName) + ".txt"; }
    const std::string& FilePath() const { return filePath; }
    void Dispose() override;

  private:
    void TakeOverOldKey(const std::string& key);

    LoaderAssetMgr* loaderAssetMgr = nullptr;
    std::unique_ptr<ISave> m_ISave;
    std::string filePath;  // the data folder, for messages; never part of a key
    SaveType saveType = SaveType::Local;
};

}  // namespace Game
