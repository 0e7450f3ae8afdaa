/*
 * Registers the SDK's named callbacks with the host under one receiver name, and passes text calls
 * the other way through the host's bridge. The registrations are made in Awake and held in
 * callbacks_ until OnDestroy clears them. The advert configuration is handed to AdMgr if there is
 * one.
 */
#include "services/VoskSdkMgr.h"

#include <array>

#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "services/AdMgr.h"

namespace Game {
namespace {

// The SDK's callbacks the game has no use for yet: login, logout and pay results.
constexpr std::array<std::string_view, 5> kIgnored{"OnLogin", "OnStartLogout", "OnStartPay",
                                                   "OnSDKLoginCallback", "OnSDKLogoutCallback"};

}  // namespace

void VoskSdkMgr::Awake() {
    engine::SceneObject::DontDestroyOnLoad(GetObject());
    engine::HostCallbacks& host = engine::Engine::Get().GetHost().Callbacks();
    callbacks_.clear();
    callbacks_.push_back(host.Register(kReceiver, "OnSDKAdConfigCallback",
                                       [this](const std::string& json) { OnSDKAdConfigCallback(json); }));
    // The lambda keeps a string_view by value; it stays valid because the names are string
    // literals, which live as long as the program.
    for (std::string_view method : kIgnored)
        callbacks_.push_back(host.Register(kReceiver, method, [method](const std::string&) {
            // The argument may hold account data: only the name is logged.
            engine::Log::Info("sdk: " + std::string(method) + " is not handled yet");
        }));
}

void VoskSdkMgr::OnDestroy() {
    callbacks_.clear();
}

bool VoskSdkMgr::CallAndroidMethod(const std::string& key, const std::string& content) {
    // With no engine running there is no host to ask, which the caller sees as a refusal.
    engine::Engine* engine = engine::Engine::TryGet();
    if (!engine)
        return false;
    return engine->GetHost().Bridge().Call(key, {content});
}

void VoskSdkMgr::OnSDKAdConfigCallback(const std::string& json) {
    if (AdMgr* ads = AdMgr::Existing())
        ads->InitADKeys(json);
    else
        engine::Log::Warning("sdk: the advert configuration came with no advert manager; dropped");
}

}  // namespace Game
