#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::App {

// What one autoplay battle came to, as `--report` writes it: the run's settings (stage, hero, seed, the
// bot's offer policy) and what the bot saw of the battle. The balance tool reads these back, so the
// member names are a file format: add members, never rename them.
struct BattleReport {
    int stage = 0;
    int hero = 0;
    std::optional<std::uint32_t> seed;  // none: the run drew its own
    std::string policy;                 // "fixed" or "random"
    std::string outcome;                // "victory", "defeat" or "unfinished"
    double battleSeconds = 0.0;         // on the battle clock (pauses left out), to the end or the last frame
    std::optional<double> bossSeconds;  // when the first boss came onto the field
    int kills = 0;
    int level = 0;
    int coins = 0;
    std::map<int, int> killsByWeapon;
    std::map<int, long long> damageByWeapon;
    // What the result screen paid into the profile, by reward kind ("coins", "diamonds", ...), in the
    // order paid; empty when the battle did not get that far.
    std::vector<std::pair<std::string, int>> rewards;
};

nlohmann::ordered_json ToJson(const BattleReport& report);
// Writes the report as one JSON object; false (and a logged error) when the file cannot be written.
bool WriteReport(const BattleReport& report, const std::filesystem::path& file);

}  // namespace Game::App
