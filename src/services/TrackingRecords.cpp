/*
 * Turns one tracking event into compact JSON for the publisher's SDK, writing an explicit null for
 * each parameter left unset, so all six keys are present in every message.
 */
#include "services/TrackingRecords.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

nlohmann::ordered_json OrNull(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::string CallBackObject::ToJson() const {
    // ordered_json keeps the order of these assignments; the plain json type would sort the keys
    // by name.
    nlohmann::ordered_json params;
    params["role_id"] = OrNull(keyParams.role_id);
    params["role_name"] = OrNull(keyParams.role_name);
    params["idfa"] = OrNull(keyParams.idfa);
    params["device_id"] = OrNull(keyParams.device_id);
    params["ad_name"] = OrNull(keyParams.ad_name);
    params["level"] = OrNull(keyParams.level);
    nlohmann::ordered_json out;
    out["keyEvent"] = keyEvent;
    out["keyParams"] = std::move(params);
    // Descriptions are game texts; a broken byte must not lose the event.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Game
