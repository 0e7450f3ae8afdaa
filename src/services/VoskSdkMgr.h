#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Signal.h"

namespace Game {

// The bridge to the publisher's SDK on the host's side: outgoing calls of the activity's methods
// (tracking messages go through "gameCallback") and the SDK's callbacks, of which only the advert
// configuration is acted on; it goes to the advert manager. Lives across scene changes.
class VoskSdkMgr : public Singleton<VoskSdkMgr> {
  public:
    static constexpr std::string_view kReceiver = "VoskSdkMgr";

    void Awake() override;
    void OnDestroy() override;

    // Calls the activity's method `key` with the one text argument; false when the host refuses it.
    bool CallAndroidMethod(const std::string& key, const std::string& content);

    void OnSDKAdConfigCallback(const std::string& json);

  private:
    std::vector<engine::Connection> callbacks_;
};

}  // namespace Game
