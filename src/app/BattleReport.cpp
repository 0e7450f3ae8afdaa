/*
 * Turns the outcome of a battle into a JSON object and saves it. WriteReport makes the folder,
 * serialises through ToJson and answers with true or false, while ToJson shapes times and per-id
 * tables with two small helpers. No state is kept between calls.
 */
#include "app/BattleReport.h"

#include <cmath>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/log/Log.h"

namespace Game::App {
namespace {

// Milliseconds are all a balance table needs, and they keep the file readable.
double Rounded(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

template <class Map>
nlohmann::ordered_json ById(const Map& values) {
    // Starting from an explicit object makes an empty map print as {} instead of null. Ids keep
    // the map's numeric order, so 9 comes before 10.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [id, value] : values)
        out[std::to_string(id)] = value;
    return out;
}

}  // namespace

nlohmann::ordered_json ToJson(const BattleReport& r) {
    nlohmann::ordered_json j;
    j["stage"] = r.stage;
    j["hero"] = r.hero;
    j["seed"] = r.seed ? nlohmann::ordered_json(*r.seed) : nlohmann::ordered_json(nullptr);
    j["policy"] = r.policy;
    j["outcome"] = r.outcome;
    j["battle_seconds"] = Rounded(r.battleSeconds);
    j["boss_seconds"] =
        r.bossSeconds ? nlohmann::ordered_json(Rounded(*r.bossSeconds)) : nlohmann::ordered_json(nullptr);
    j["kills"] = r.kills;
    j["level"] = r.level;
    j["coins"] = r.coins;
    j["kills_by_weapon"] = ById(r.killsByWeapon);
    j["damage_by_weapon"] = ById(r.damageByWeapon);
    // What the result screen paid; a kind paid twice (two rows of one kind) adds up.
    j["rewards"] = nlohmann::ordered_json::object();
    // value() yields 0 for a kind not stored yet, so two coin rows of 50 and 20 end as 70.
    for (const auto& [kind, amount] : r.rewards)
        j["rewards"][kind] = j["rewards"].value(kind, 0) + amount;
    return j;
}

bool WriteReport(const BattleReport& report, const std::filesystem::path& file) {
    // An error here is not checked on its own: if the folder is still missing, the open fails and
    // the stream test below reports it.
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << ToJson(report).dump(2) << '\n';
    // Buffered text can fail as late as this flush, so it has to come before the test.
    out.flush();
    if (!out) {
        engine::Log::Error("autoplay: cannot write the battle report to " + file.string());
        return false;
    }
    engine::Log::Info("autoplay: battle report written to " + file.string());
    return true;
}

}  // namespace Game::App
