#pragma once

#include <optional>
#include <string>

namespace Game {

// The parameters of one tracking event. Members left unset are sent as JSON null. No member ever holds
// a real device or advertising identifier: the publisher's SDK fills those on its own side.
struct KeyParams {
    std::optional<std::string> role_id;
    std::optional<std::string> role_name;
    std::optional<std::string> idfa;
    std::optional<std::string> device_id;
    std::optional<std::string> ad_name;
    std::optional<std::string> level;
};

// One tracking event as the publisher's SDK reads it: the event name and its parameters.
struct CallBackObject {
    std::string keyEvent;
    KeyParams keyParams;

    // Compact JSON with the members in declaration order.
    std::string ToJson() const;
};

}  // namespace Game
