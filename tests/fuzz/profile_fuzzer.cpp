#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "progression/ProfileCodec.h"

namespace {

// Ids as the shipped tables have them, so that the id checks run.
const Game::ProfileRules& Rules() {
    static const Game::ProfileRules rules = [] {
        Game::ProfileRules r;
        for (int id = 2001; id <= 2010; ++id)
            r.roleIds.insert(id);
        for (int id = 1; id <= 12; ++id)
            r.talentIds.insert(id);
        r.powerRecovery = 300;
        r.powerLimit = 30;
        return r;
    }();
    return rules;
}

}  // namespace

// The input is the profile text as a save holds it. Whatever it is, reading must not crash; what it
// gives must be within the rules; and the written form must read back to itself with nothing repaired.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Game::ProfileParse first = Game::ProfileCodec::Parse(text, Rules());
    // An unreadable text gives a fresh record, which the loader then fills from the start-up row.
    if (!first.readable)
        return 0;
    const Game::UserInfo& info = first.info;
    if (info.ReleaseCoin < 0 || info.Diamond < 0 || info.Fragment < 0 || info.AdTicket < 0 ||
        info.Power < 0 || info.PowerRecovery <= 0 || (info.PowerLimit > 0 && info.Power > info.PowerLimit))
        __builtin_trap();
    const std::string written = Game::ProfileCodec::Write(info);
    Game::ProfileParse second = Game::ProfileCodec::Parse(written, Rules());
    if (!second.readable || !second.repairs.empty() || Game::ProfileCodec::Write(second.info) != written)
        __builtin_trap();
    return 0;
}
