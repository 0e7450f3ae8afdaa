#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "progression/UserInfo.h"

namespace Game {

// What a loaded profile is checked against. Empty id sets skip the id checks (no tables loaded).
struct ProfileRules {
    std::set<int> roleIds;
    std::set<int> talentIds;
    int powerRecovery = 0;  // used when the stored one is not positive; 0: the built-in default
    int powerLimit = 0;     // used when the stored cap is not positive; 0: none
};

struct ProfileParse {
    bool readable = false;             // false: not JSON, or not an object (truncated, garbled)
    std::string error;                 // why it was not readable
    UserInfo info;                     // a fresh record when not readable
    std::vector<std::string> repairs;  // members that kept their default or were clamped or dropped
};

// The profile's saved form: JSON by member name in declaration order. Parse is pure (text in, record
// and the list of what was repaired out; no log, no storage), so it can be fuzzed.
class ProfileCodec {
  public:
    static std::string Write(const UserInfo& info);
    static ProfileParse Parse(std::string_view text, const ProfileRules& rules);
    // Clamps what cannot be right (negative currencies or counters, power above its cap, a recovery time
    // that is not positive) and drops unknown or repeated hero and talent ids; one note per repair.
    static std::vector<std::string> Repair(UserInfo& info, const ProfileRules& rules);
};

}  // namespace Game
