/*
 * Gives names for type numbers and holds the fixed lists of weapon tables and screen texts. The
 * names come from plain switches over the enums, while each list is built on its first call and
 * then handed out by reference, so callers may keep that reference.
 */
#include "Rules.h"

namespace datacheck::rules {

std::string_view MonsterTypeName(int type) {
    switch (type) {
        case kNormal:
            return "Normal";
        case kElite:
            return "Elite";
        case kBoss:
            return "Boss";
        case kDeadGod:
            return "DeadGod";
        // Numbers read from a table may be anything, so a value such as 0 or 9 gets a word as well
        // and can still be printed.
        default:
            return "unknown";
    }
}

std::string_view RewardTypeName(int type) {
    switch (type) {
        case kRewardCoin:
            return "Coin";
        case kRewardFragment:
            return "Fragment";
        case kRewardPower:
            return "Power";
        case kRewardAdTicket:
            return "AdTicket";
        case kRewardDiamond:
            return "Diamond";
        case kRewardKillMonster:
            return "KillMonster";
        case kRewardHero:
            return "Hero";
        default:
            return "unknown";
    }
}

const std::vector<WeaponTable>& WeaponTables() {
    // An id left out, such as 30014, counts as having no weapon class. The order here is also the
    // order in which CheckLevels goes through the weapon tables.
    static const std::vector<WeaponTable> tables{
        {30001, "WhipTableTable"},   {30002, "WandTableTable"},      {30003, "TrackTableTable"},
        {30004, "KnifeTableTable"},  {30005, "FireStaffTableTable"}, {30006, "RingTableTable"},
        {30007, "AxTableTable"},     {30008, "GarlicTableTable"},    {30009, "HolyWaterTableTable"},
        {30010, "BibleTableTable"},  {30011, "CrossTableTable"},     {30012, "BoneTableTable"},
        {30013, "BombTableTable"},   {30016, "PentagramTableTable"}, {30017, "LancetTableTable"},
        {30018, "LaurelTableTable"},
    };
    return tables;
}

const std::vector<int>& ScreenTextIds() {
    static const std::vector<int> ids{10303, 10311, 10323, 10346, 10354, 10357, 10358, 10361,
                                      10362, 10364, 10365, 10372, 10379, 10380, 10388, 10389,
                                      10390, 10391, 10392, 10395, 10396, 10397, 10406, 10407};
    return ids;
}

}  // namespace datacheck::rules
