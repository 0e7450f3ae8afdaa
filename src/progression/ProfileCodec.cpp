/*
 * Turns a UserInfo into JSON text and back, correcting what it reads. Parse turns away text that
 * is not a JSON object, lets RecordIO fill the record, then has Repair check the values against
 * the rules, and gathers the notes of both in one list. Repair edits the record in place, and its
 * steps depend on their order. The to_json and from_json functions at the end convert without
 * Repair.
 */
#include "progression/ProfileCodec.h"

#include <algorithm>
#include <utility>

#include "core/GameConfig.h"

namespace Game {
namespace {

// Leaves a value at or above the floor alone and adds no note. A Fragment of -5 with floor 0
// becomes 0 and notes "Fragment: -5 raised to 0".
void AtLeast(int& value, int floor, std::string_view name, std::vector<std::string>& notes) {
    if (value >= floor)
        return;
    notes.push_back(std::string(name) + ": " + std::to_string(value) + " raised to " + std::to_string(floor));
    value = floor;
}

// Keeps the first entry of each id and the order of those that stay. With known ids 1 and 2, a
// list of 1, 2, 2, 9 becomes 1, 2, with one note for the repeat and one for the unknown 9. An
// empty known set skips only the first test; repeats are still dropped.
template <class Entry, class IdOf>
void DropBadIds(std::vector<Entry>& list, const std::set<int>& known, std::string_view name, IdOf idOf,
                std::vector<std::string>& notes) {
    std::set<int> seen;
    std::vector<Entry> kept;
    kept.reserve(list.size());
    for (Entry& entry : list) {
        const int id = idOf(entry);
        if (!known.empty() && !known.count(id)) {
            notes.push_back(std::string(name) + ": unknown id " + std::to_string(id) + " dropped");
            continue;
        }
        if (!seen.insert(id).second) {
            notes.push_back(std::string(name) + ": repeated id " + std::to_string(id) + " dropped");
            continue;
        }
        kept.push_back(std::move(entry));
    }
    list = std::move(kept);
}

void RepairRoles(std::vector<RoleInfo>& roles, const ProfileRules& rules, std::string_view name,
                 std::vector<std::string>& notes) {
    // Done before the clamps, so that each id in the notes below stands for one entry.
    DropBadIds(
        roles, rules.roleIds, name, [](const RoleInfo& r) { return r.RoleId; }, notes);
    for (RoleInfo& role : roles) {
        const std::string at = std::string(name) + "[" + std::to_string(role.RoleId) + "]";
        AtLeast(role.MaxLevel, 0, at + ".MaxLevel", notes);
        // The level is reached through CurLevel and SetCurLevel, so the clamp works on a copy that
        // is then written back.
        int level = role.CurLevel();
        AtLeast(level, 0, at + ".CurLevel", notes);
        role.SetCurLevel(level);
        AtLeast(role.CurCostProgress, 0, at + ".CurCostProgress", notes);
    }
}

}  // namespace

std::string ProfileCodec::Write(const UserInfo& info) {
    return RecordIO::ToJson(info).dump();
}

ProfileParse ProfileCodec::Parse(std::string_view text, const ProfileRules& rules) {
    ProfileParse out;
    // The last argument turns exceptions off: broken text gives a discarded value, tested next,
    // instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        out.error = "not JSON";
        return out;
    }
    // Valid JSON can still be the wrong kind: "[1]" ends here with "a JSON array, not an object".
    if (!j.is_object()) {
        out.error = std::string("a JSON ") + j.type_name() + ", not an object";
        return out;
    }
    // From here on the text counts as readable however many repairs follow; only the two tests
    // above send a caller to a backup.
    out.readable = true;
    RecordIO::FromJson(j, out.info, out.repairs, "");
    std::vector<std::string> clamps = Repair(out.info, rules);
    out.repairs.insert(out.repairs.end(), clamps.begin(), clamps.end());
    return out;
}

std::vector<std::string> ProfileCodec::Repair(UserInfo& info, const ProfileRules& rules) {
    std::vector<std::string> notes;
    // The pairs hold pointers, so AtLeast changes the record itself and not a copy.
    for (auto [value, name] : {std::pair{&info.Power, "Power"},
                               {&info.PowerLimit, "PowerLimit"},
                               {&info.Fragment, "Fragment"},
                               {&info.Diamond, "Diamond"},
                               {&info.AdTicket, "AdTicket"},
                               {&info.ReleaseCoin, "ReleaseCoin"},
                               {&info.CostedCoin, "CostedCoin"},
                               {&info.SignIndex, "SignIndex"},
                               {&info.TodayAdCount, "TodayAdCount"},
                               {&info.TodayCoinAds, "TodayCoinAds"},
                               {&info.TodayPowerAds, "TodayPowerAds"},
                               {&info.AdCoinLimitTimes, "AdCoinLimitTimes"},
                               {&info.AdPowerLimitTimes, "AdPowerLimitTimes"},
                               {&info.KillMonster, "KillMonster"},
                               {&info.TalentData.ClickCount, "TalentData.ClickCount"}})
        AtLeast(*value, 0, name, notes);

    // Negative limits are already 0 here, so a stored -3 leaves two notes when the rules give a
    // limit. This has to come before the cap below, or a stored 0 would pull the power down to 0.
    if (info.PowerLimit <= 0 && rules.powerLimit > 0) {
        notes.push_back("PowerLimit: " + std::to_string(info.PowerLimit) + " replaced by " +
                        std::to_string(rules.powerLimit));
        info.PowerLimit = rules.powerLimit;
    }
    // Every gain is capped at the limit, so power above it came from a broken text.
    if (info.Power > info.PowerLimit) {
        notes.push_back("Power: " + std::to_string(info.Power) + " lowered to its cap " +
                        std::to_string(info.PowerLimit));
        info.Power = info.PowerLimit;
    }
    // Tested apart from the zero clamps above because 0 is not valid here either. The rules' value
    // is used if positive, otherwise the built-in default.
    if (info.PowerRecovery <= 0) {
        const int fallback = rules.powerRecovery > 0 ? rules.powerRecovery : GameConfig::DefaultPowerRecovery;
        notes.push_back("PowerRecovery: " + std::to_string(info.PowerRecovery) + " replaced by " +
                        std::to_string(fallback));
        info.PowerRecovery = fallback;
    }
    if (info.CurLanguage < 0 || info.CurLanguage > GameConfig::LastLanguageType) {
        notes.push_back("CurLanguage: " + std::to_string(info.CurLanguage) + " replaced by 0 (detect)");
        info.CurLanguage = 0;
    }

    // Both hero lists are checked against the same role ids, each on its own, so a hero may stand
    // in both.
    RepairRoles(info.RoleData.RoleInfos, rules, "RoleData.RoleInfos", notes);
    RepairRoles(info.AutoRoleData.AutoRoleInfos, rules, "AutoRoleData.AutoRoleInfos", notes);
    if (info.AutoRoleData.AutoState < 0 || info.AutoRoleData.AutoState > 2) {
        notes.push_back("AutoRoleData.AutoState: " + std::to_string(info.AutoRoleData.AutoState) +
                        " replaced by 0 (idle)");
        info.AutoRoleData.AutoState = 0;
    }

    auto& talents = info.TalentData.TalentItemInfos;
    DropBadIds(
        talents, rules.talentIds, "TalentData.TalentItemInfos", [](const TalentItemInfo& t) { return t.Id; },
        notes);
    // The floor for talents is -1, where heroes have 0, so a stored -1 is kept without a note.
    for (TalentItemInfo& talent : talents) {
        const std::string at = "TalentData.TalentItemInfos[" + std::to_string(talent.Id) + "]";
        AtLeast(talent.MaxLevel, -1, at + ".MaxLevel", notes);
        int level = talent.CurLevel();
        AtLeast(level, -1, at + ".CurLevel", notes);
        talent.SetCurLevel(level);
    }
    return notes;
}

void to_json(nlohmann::json& j, const UserInfo& info) {
    // Goes through the text of Write, so the value holds what the saved form holds.
    j = nlohmann::json::parse(ProfileCodec::Write(info));
}

void from_json(const nlohmann::json& j, UserInfo& info) {
    RecordIO::Notes ignored;
    // Starts from a fresh record, so members that j lacks do not keep what info held before. The
    // notes are dropped and values stay unclamped.
    info = UserInfo{};
    RecordIO::FromJson(j, info, ignored, "");
}

}  // namespace Game
