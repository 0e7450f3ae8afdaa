#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/routine/Routine.h"
#include "engine/templates/TemplateCache.h"

namespace Game {

// An object template found by address; instantiate it with engine::Instantiate.
struct TemplateAsset {
    std::string address;
    engine::TemplateDocument document;
};

// Loads assets by address on a later frame and shares concurrent requests for one address. This slice
// serves object templates; sprites, atlases and sounds join it with their subsystems.
class ResourcesLoader : public Singleton<ResourcesLoader> {
  public:
    using TemplateCallback = std::function<void(const TemplateAsset&)>;

    void LoadTemplateAsync(const std::string& address, TemplateCallback onComplete, bool autoUnload = false,
                           std::function<void()> onFailed = {});
    void UnLoadAsset(const std::string& address);
    // A built-in text asset by path without extension ("Jsons/TableConfig" reads
    // <content>/Jsons/TableConfig.json, else .txt); none (logged) when there is no such file.
    std::optional<std::string> LoadText(const std::string& path);
    static std::string GetName(const std::string& path);
    bool IsRecorded(const std::string& address) const { return m_LoadDic.count(address) > 0; }

    void Awake() override;

  private:
    struct Record {
        bool done = false;
        TemplateAsset asset;
        std::vector<TemplateCallback> waiting;
        std::function<void()> onFailed;
        bool autoUnload = false;
    };
    engine::Routine Load(std::string address);

    std::map<std::string, Record> m_LoadDic;
};

}  // namespace Game
