/*
 * Supplies the numbers, enums and id ranges that the checks compare table values with, and small
 * helpers that test an id or put it into words. The helpers here keep no state.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Game constants and id ranges the tables must agree with.
namespace datacheck::rules {

constexpr int kLuckBase = 100;
constexpr int kTutorialMapId = 100;
constexpr int kFirstStageAfterTutorial = 101;
constexpr int kGameInitId = 101;
constexpr int kAutoBattleId = 101;
constexpr int kFirstRechargeGiftId = 204;
constexpr int kSceneLevelKey = 1000;
constexpr int kMoneyBagId = 60006;
constexpr int kHpBagId = 60008;
constexpr int kDiamondIconId = 89009;
constexpr int kCoinIconId = 89015;
constexpr int kTopAndDownLines = 5;
constexpr int kMonthCardRows = 30;
constexpr int kSignDays = 7;
constexpr int kRoleLevels = 100;
constexpr int kAxeSkillId = 30007;

// The enum values here and below are the numbers written in the tables, so they are set one by one
// and must not be renumbered.
enum MonsterType { kNormal = 1, kElite = 2, kBoss = 3, kDeadGod = 4 };
enum DropType {
    kExp = 1,
    kCoin = 2,
    kHp = 3,
    kLuck = 4,
    kCollect = 5,
    kFreeze = 6,
    kJet = 7,
    kKillAll = 8,
    kTreasureBox = 9
};
enum RewardType {
    kRewardCoin = 1,
    kRewardFragment = 2,
    kRewardPower = 3,
    kRewardAdTicket = 4,
    kRewardDiamond = 5,
    kRewardKillMonster = 6,
    kRewardHero = 7
};
enum CostType {
    kCostAd = 1,
    kCostCoin = 2,
    kCostSign = 3,
    kCostFragment = 4,
    kCostDiamond = 5,
    kCostMoney = 6
};
enum ShapeType { kHeart = 0, kDiagonal = 1, kTopAndDown = 2 };

// Both ends belong to the range: {1, 5} holds 1 and 5 but not 0 or 6.
struct IdRange {
    int lo;
    int hi;
    bool Contains(int v) const { return v >= lo && v <= hi; }
};

// One matching range is enough, and an empty list gives false.
inline bool InAny(int v, std::initializer_list<IdRange> ranges) {
    for (const IdRange& r : ranges) {
        if (r.Contains(v)) {
            return true;
        }
    }
    return false;
}

// A range of one id is written as that id alone: {7, 7} gives "7" and {1, 5} gives "1–5".
inline std::string RangeText(const IdRange& r) {
    return r.lo == r.hi ? std::to_string(r.lo) : std::to_string(r.lo) + "–" + std::to_string(r.hi);
}

constexpr IdRange kTalentTypes{20001, 20016};
constexpr IdRange kActiveSkills{30001, 30018};
constexpr IdRange kPassiveSkills{40001, 40014};
constexpr IdRange kWeaponLevels{1, 5};
constexpr IdRange kInterfaceTexts{10000, 10999};
constexpr IdRange kBattleTexts{11000, 11999};
constexpr IdRange kSkillTexts{12000, 12999};
constexpr IdRange kHomeTexts{13000, 13999};

// 0 is no sound id here; callers that allow "no sound" must test for it first, as RequireSound
// does.
inline bool IsSoundId(int id) {
    return id == 600001 || id == 600002 || IdRange{610000, 610999}.Contains(id) ||
           IdRange{620000, 620999}.Contains(id);
}

// The range in the text is written out by hand and must be changed together with kTalentTypes.
inline std::string TalentTypeText(int v) {
    return std::to_string(v) + " is no talent type (20001–20016)";
}

// "Column[i]", the way array elements are named in the report.
inline std::string At(std::string_view column, std::size_t i) {
    // The index counts from 0, so At("DropId", 2) is the third element.
    return std::string(column) + "[" + std::to_string(i) + "]";
}

std::string_view MonsterTypeName(int type);
std::string_view RewardTypeName(int type);

// The weapon level table of each weapon model class: skill id and row class.
struct WeaponTable {
    int skillId;
    // The row class name, spelled as in the schema, since the table is fetched by it.
    std::string_view table;
};
const std::vector<WeaponTable>& WeaponTables();

// Texts that screens show by id, named in the screens' own code.
const std::vector<int>& ScreenTextIds();

}  // namespace datacheck::rules
