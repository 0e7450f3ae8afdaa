#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/routine/Routine.h"
#include "world/Assets.h"
#include "world/AudioAssets.h"
#include "world/FontAssets.h"

namespace engine {
class SceneObject;
}

namespace Game {

// Loads assets by address on a later frame and shares concurrent requests for one address: the first
// caller is answered first, the others in call order, later callers at once from the record. A failed
// load answers every waiter with none and forgets the record, so a later request tries again. The
// loader's object goes with its world; a load still running then answers nobody.
class ResourcesLoader : public Singleton<ResourcesLoader> {
  public:
    template <class T>
    using Callback = std::function<void(AssetPtr<T>)>;
    using TemplateCallback = std::function<void(const TemplateAsset&)>;

    // T is TemplateAsset, TextAsset, SpriteAsset, AtlasAsset, AudioClipAsset, FontAsset or MaterialAsset.
    template <class T>
    void LoadAsync(const std::string& address, Callback<T> onComplete, bool autoUnload = false,
                   std::function<void()> onFailed = {}) {
        Request(
            KindOf<T>(), address,
            [cb = std::move(onComplete)](std::shared_ptr<const void> a) {
                if (cb)
                    cb(std::static_pointer_cast<const T>(std::move(a)));
            },
            autoUnload, std::move(onFailed));
    }
    // Called only when the template arrives.
    void LoadTemplateAsync(const std::string& address, TemplateCallback onComplete, bool autoUnload = false,
                           std::function<void()> onFailed = {});

    // Synchronous loads by kind. A template is instantiated (named after the path's last part) only when
    // it is already loaded; otherwise none now and the instance is made when it arrives.
    engine::SceneObject* LoadObject(const std::string& path);
    // Atlas: "<atlas path>/<sprite name>"; Sprite: a loose sprite; TextAsset: a text. None (logged
    // "<path> load fail!") for what is missing and for the kinds nothing loads synchronously.
    template <class T>
    AssetPtr<T> Load(const std::string& path, AssetType type) {
        std::shared_ptr<const void> a = LoadSync(KindOf<T>(), path, type);
        return std::static_pointer_cast<const T>(std::move(a));
    }
    // A built-in text asset by path without extension ("Jsons/TableConfig" reads
    // <content>/Jsons/TableConfig.json, else .txt); none (logged) when there is no such file.
    std::optional<std::string> LoadText(const std::string& path);

    void UnLoadAsset(const std::string& address);
    static std::string GetName(const std::string& path);
    bool IsRecorded(const std::string& address) const;

    void Awake() override;

  private:
    enum class Kind { Template, Text, Sprite, Atlas, AudioClip, Font, Material };
    template <class T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, TemplateAsset>)
            return Kind::Template;
        else if constexpr (std::is_same_v<T, TextAsset>)
            return Kind::Text;
        else if constexpr (std::is_same_v<T, SpriteAsset>)
            return Kind::Sprite;
        else if constexpr (std::is_same_v<T, AudioClipAsset>)
            return Kind::AudioClip;
        else if constexpr (std::is_same_v<T, FontAsset>)
            return Kind::Font;
        else if constexpr (std::is_same_v<T, MaterialAsset>)
            return Kind::Material;
        else {
            static_assert(std::is_same_v<T, AtlasAsset>, "no loader for this asset class");
            return Kind::Atlas;
        }
    }
    using RawCallback = std::function<void(std::shared_ptr<const void>)>;
    struct Record {
        bool done = false;
        std::shared_ptr<const void> asset;
        std::vector<RawCallback> waiting;
        std::function<void()> onFailed;
        bool autoUnload = false;
    };
    using Key = std::pair<Kind, std::string>;

    void Request(Kind kind, const std::string& address, RawCallback cb, bool autoUnload,
                 std::function<void()> onFailed);
    engine::Routine Load(Kind kind, std::string address);
    std::shared_ptr<const void> Read(Kind kind, const std::string& address);
    std::shared_ptr<const void> LoadSync(Kind kind, const std::string& path, AssetType type);

    std::map<Key, Record> m_LoadDic;
};

}  // namespace Game
