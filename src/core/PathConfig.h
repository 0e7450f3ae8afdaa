#pragma once

#include <string>
#include <string_view>

namespace Game {

struct PathConfig {
    // Folder of the table files, relative to the content root.
    static constexpr std::string_view JSONCONFIG = "Jsons/";

    // Base URLs of the game server. The shipped value is a placeholder; a setting replaces it at
    // start-up, so these stay assignable.
    static inline std::string URL = "https://game.example.invalid/brennik/game/v1/user/";
    static inline std::string PhoneUrl = "https://game.example.invalid/brennik/game/v1/user/";

    // Paths under the base URL.
    static constexpr std::string_view LOGIN = "api/user/login/index/";
    static constexpr std::string_view LOGINGUEST = "loginUserByImei/";
    static constexpr std::string_view VERISON = "version";
    static constexpr std::string_view TESTAPI = "test";
};

}  // namespace Game
