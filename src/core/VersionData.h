#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Game {

// The server's version record.
struct VersionData {
    std::string url;
    std::string version;
    int packageDays = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VersionData, url, version, packageDays)

}  // namespace Game
