/*
 * Turns the JSON report left by a game run into the fields of a RunResult, and a RunResult into a
 * row of CSV. ReadReport checks the values first and copies the plain fields last; a refusal goes
 * into `run.error`, which decides through Failed() which of its two row shapes CsvLine writes. The
 * header and both row shapes are separate texts, so a new column has to go into all three at the
 * same place.
 */
#include "balance/RunResult.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace balance {
namespace {

// Ids arrive as object keys, so as text: from_chars has to stop exactly at the key's end, which
// lets "12" in and turns "12a" and "" away. Entries read before a bad one stay in `out`.
template <class T>
bool ReadWeapons(const nlohmann::json& j, std::map<int, T>& out) {
    if (!j.is_object())
        return false;
    for (const auto& [key, value] : j.items()) {
        int id = 0;
        auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        if (ec != std::errc() || ptr != key.data() + key.size() || !value.is_number_integer())
            return false;
        out[id] = value.template get<T>();
    }
    return true;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// A map holding 3 → 10 and 7 → 25 becomes "3:10 7:25", with no comma that would split the CSV
// cell.
template <class Map>
std::string Pairs(const Map& values) {
    std::string out;
    for (const auto& [id, v] : values)
        out += (out.empty() ? "" : " ") + std::to_string(id) + ":" + std::to_string(v);
    return out;
}

// Texts of ours never hold commas or quotes, but an error message might.
std::string Quoted(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

bool ReadReport(const std::string& json, RunResult& run) {
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // fails the first check.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    auto fail = [&](const std::string& why) {
        run.error = "unreadable report: " + why;
        return false;
    };
    if (!j.is_object())
        return fail("not a JSON object");
    for (const char* key : {"hero", "kills", "level", "coins"})
        if (!j.contains(key) || !j[key].is_number_integer())
            return fail(std::string("no whole number '") + key + "'");
    if (!j.contains("battle_seconds") || !j["battle_seconds"].is_number())
        return fail("no 'battle_seconds'");
    if (!j.contains("outcome") || !j["outcome"].is_string())
        return fail("no 'outcome'");
    const std::string outcome = j["outcome"];
    if (outcome != "victory" && outcome != "defeat" && outcome != "unfinished")
        return fail("outcome '" + outcome + "'");
    // A missing key and an explicit null are treated alike: both leave run.bossSeconds unset.
    const nlohmann::json boss = j.value("boss_seconds", nlohmann::json());
    if (!boss.is_null() && !boss.is_number())
        return fail("'boss_seconds' is neither a number nor null");
    if (!ReadWeapons(j.value("kills_by_weapon", nlohmann::json::object()), run.killsByWeapon) ||
        !ReadWeapons(j.value("damage_by_weapon", nlohmann::json::object()), run.damageByWeapon))
        return fail("weapons are not id: number");
    // Nothing is refused from here on, so a bad report leaves these fields as they were.
    run.reportHero = j["hero"];
    run.outcome = outcome;
    run.battleSeconds = j["battle_seconds"];
    if (boss.is_number())
        run.bossSeconds = boss.get<double>();
    run.kills = j["kills"];
    run.level = j["level"];
    run.coins = j["coins"];
    return true;
}

std::string CsvHeader() {
    return "stage,hero,seed,status,outcome,battle_seconds,boss_seconds,kills,level,coins,kills_by_weapon,"
           "damage_by_weapon,error";
}

std::string CsvLine(const RunResult& r) {
    // The report's id wins because it names the real hero when 0 was asked for; without one the
    // asked number stands.
    const int hero = r.reportHero ? r.reportHero : r.hero;
    std::string line = std::to_string(r.stage) + "," + std::to_string(hero) + "," + std::to_string(r.seed) +
                       "," + Quoted(r.exitStatus) + ",";
    // The commas step over the seven columns from battle_seconds to damage_by_weapon, so the
    // message lands under "error".
    if (r.Failed())
        return line + "failed,,,,,,,," + Quoted(r.error);
    // The closing comma leaves the error column empty. An unset boss time gives an empty cell, not
    // 0.000.
    return line + r.outcome + "," + Number(r.battleSeconds) + "," +
           (r.bossSeconds ? Number(*r.bossSeconds) : "") + "," + std::to_string(r.kills) + "," +
           std::to_string(r.level) + "," + std::to_string(r.coins) + "," + Pairs(r.killsByWeapon) + "," +
           Pairs(r.damageByWeapon) + ",";
}

}  // namespace balance
