#pragma once

#include <string>
#include <string_view>

namespace engine {

class Settings;

// A random id for this installation, so that the host's journal can tell one install's calls from
// another's without anything that identifies the device or the player: 32 lowercase hex digits from
// std::random_device, made the first time it is asked for and kept in the settings store.
class InstallId {
  public:
    static constexpr std::string_view kSettingsKey = "host.install";

    // The stored id, or a new one (stored and saved) when there is none or the stored one is malformed.
    static std::string Get(Settings& settings);
    static std::string Generate();
    static bool IsValid(std::string_view id);
};

}  // namespace engine
