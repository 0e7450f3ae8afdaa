/*
 * Declares one row struct per weapon, each holding what that weapon has at one level, and names a
 * container for each. The structs share a core of columns but differ in which others they have, in
 * column order and in the type of Description, so code for one weapon cannot assume the layout of
 * another. Rows with equal columns still stay separate types, because the table registry takes the
 * table name, container type and read function from the row class. The structs hold data only and
 * do no checks of their own.
 */
#pragma once

#include <string>
#include <vector>

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

// The per-level values of every weapon, one row per level (row id = level).
namespace Game {

// Has a Scope but no Speed or Duration. The Ax row repeats these columns exactly.
struct WhipTableTable : BaseTable {
    // A plain column beside the row id; nothing in the struct ties the two together.
    int SkillLevel = 0;
    // Found only in the first five rows of the file, Whip to Ax; code shared between weapons
    // cannot count on it.
    int Penetrate = 0;
    // Empty until a row is read, so both entries must be present before indexing 0 and 1.
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    // An int in the weapons down to Lancet, but a string in the ones the game does not offer.
    int Description = 0;
    // The class name comes first, then each field once in declaration order. The other rows keep
    // the same pattern, so a column added to a struct belongs at the same place in its list.
    TABLE_ROW(WhipTableTable, SkillLevel, Penetrate, Damage, CD, Scope, Amount, Description)
};
using WhipTableTables = TableContainer<WhipTableTable>;

// Matches the Whip row except that Speed stands where Scope does.
struct WandTableTable : BaseTable {
    int SkillLevel = 0;
    int Penetrate = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Speed = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(WandTableTable, SkillLevel, Penetrate, Damage, CD, Speed, Amount, Description)
};
using WandTableTables = TableContainer<WandTableTable>;

// The Wand columns plus a Duration between Speed and Amount.
struct TrackTableTable : BaseTable {
    int SkillLevel = 0;
    int Penetrate = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Speed = 0.f;
    float Duration = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(TrackTableTable, SkillLevel, Penetrate, Damage, CD, Speed, Duration, Amount, Description)
};
using TrackTableTables = TableContainer<TrackTableTable>;

// Column for column the same as the Track row, yet a type of its own so that it gets its own table
// and container.
struct KnifeTableTable : BaseTable {
    int SkillLevel = 0;
    int Penetrate = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Speed = 0.f;
    float Duration = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(KnifeTableTable, SkillLevel, Penetrate, Damage, CD, Speed, Duration, Amount, Description)
};
using KnifeTableTables = TableContainer<KnifeTableTable>;

// Same columns and order as the Whip row; a change meant for both has to be made twice.
struct AxTableTable : BaseTable {
    int SkillLevel = 0;
    int Penetrate = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(AxTableTable, SkillLevel, Penetrate, Damage, CD, Scope, Amount, Description)
};
using AxTableTables = TableContainer<AxTableTable>;

// Has no Penetrate, and carries Speed, Duration and Scope together.
struct FireStaffTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Speed = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(FireStaffTableTable, SkillLevel, Damage, CD, Speed, Duration, Scope, Amount, Description)
};
using FireStaffTableTables = TableContainer<FireStaffTableTable>;

struct CrossTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    // The only Distance column among the weapons; there is no Scope or Duration here.
    float Distance = 0.f;
    float Speed = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(CrossTableTable, SkillLevel, Damage, CD, Distance, Speed, Amount, Description)
};
using CrossTableTables = TableContainer<CrossTableTable>;

// Holds the same set of columns as the FireStaff row but in another order: Duration, Scope, Speed
// here against Speed, Duration, Scope there. Copying a column list between the two would misplace
// values wherever position matters.
struct BibleTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    float Speed = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(BibleTableTable, SkillLevel, Damage, CD, Duration, Scope, Speed, Amount, Description)
};
using BibleTableTables = TableContainer<BibleTableTable>;

// Has no Amount, Speed or Duration, so code that handles weapons alike needs its own case for the
// missing count.
struct GarlicTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Scope = 0.f;
    int Description = 0;
    TABLE_ROW(GarlicTableTable, SkillLevel, Damage, CD, Scope, Description)
};
using GarlicTableTables = TableContainer<GarlicTableTable>;

struct HolyWaterTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Speed = 0.f;
    // Separate from CD: this row carries both, and so do the four rain, storm and toxic rows at
    // the end of the file.
    float Frequency = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(HolyWaterTableTable, SkillLevel, Damage, CD, Speed, Frequency, Duration, Scope, Amount,
              Description)
};
using HolyWaterTableTables = TableContainer<HolyWaterTableTable>;

// The Whip columns without Penetrate.
struct RingTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(RingTableTable, SkillLevel, Damage, CD, Scope, Amount, Description)
};
using RingTableTables = TableContainer<RingTableTable>;

// Has Duration and Speed but no Scope.
struct BoneTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Duration = 0.f;
    float Speed = 0.f;
    int Amount = 0;
    int Description = 0;
    TABLE_ROW(BoneTableTable, SkillLevel, Damage, CD, Duration, Speed, Amount, Description)
};
using BoneTableTables = TableContainer<BoneTableTable>;

struct BombTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Scope = 0.f;
    float Speed = 0.f;
    int Amount = 0;
    int Rebound = 0;
    float ExplosionChancePercent = 0.f;
    // A single int apart from the Damage pair above, so this second damage figure has no min and
    // max.
    int BombDamage = 0;
    int Description = 0;
    TABLE_ROW(BombTableTable, SkillLevel, Damage, CD, Scope, Speed, Amount, Rebound, ExplosionChancePercent,
              BombDamage, Description)
};
using BombTableTables = TableContainer<BombTableTable>;

struct PentagramTableTable : BaseTable {
    int SkillLevel = 0;
    // One fixed value, not the min and max list of the other damaging weapons; code that indexes
    // Damage does not compile against this row.
    int Damage = 0;
    float CD = 0.f;
    float DropProbabilityPercent = 0.f;
    int Description = 0;
    TABLE_ROW(PentagramTableTable, SkillLevel, Damage, CD, DropProbabilityPercent, Description)
};
using PentagramTableTables = TableContainer<PentagramTableTable>;

// Has no Damage or Amount column at all; RechargeNum appears in no other weapon row.
struct LaurelTableTable : BaseTable {
    int SkillLevel = 0;
    float CD = 0.f;
    float Duration = 0.f;
    int RechargeNum = 0;
    int Description = 0;
    TABLE_ROW(LaurelTableTable, SkillLevel, CD, Duration, RechargeNum, Description)
};
using LaurelTableTables = TableContainer<LaurelTableTable>;

// Like the Laurel row, carries no Damage; Scope takes the place of RechargeNum.
struct LancetTableTable : BaseTable {
    int SkillLevel = 0;
    float CD = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    int Description = 0;
    TABLE_ROW(LancetTableTable, SkillLevel, CD, Duration, Scope, Description)
};
using LancetTableTables = TableContainer<LancetTableTable>;

// A weapon the game does not offer, kept loadable.
struct BlackDoveTableTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    // From here to Amount the order is that of the Bible row.
    float Duration = 0.f;
    float Scope = 0.f;
    float Speed = 0.f;
    int Amount = 0;
    // Text, not a number, so this row cannot share description code with the offered weapons.
    std::string Description;
    TABLE_ROW(BlackDoveTableTable, SkillLevel, Damage, CD, Duration, Scope, Speed, Amount, Description)
};
using BlackDoveTableTables = TableContainer<BlackDoveTableTable>;

// A weapon the game does not offer, kept loadable.
struct WhiteDoveTableTable : BaseTable {
    // The columns repeat the BlackDove row exactly.
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    float Speed = 0.f;
    int Amount = 0;
    std::string Description;
    TABLE_ROW(WhiteDoveTableTable, SkillLevel, Damage, CD, Duration, Scope, Speed, Amount, Description)
};
using WhiteDoveTableTables = TableContainer<WhiteDoveTableTable>;

// A weapon the game does not offer, kept loadable.
struct FireRainTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    // Takes the place of the Speed column that the two dove rows have.
    float Frequency = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    std::string Description;
    TABLE_ROW(FireRainTable, SkillLevel, Damage, CD, Frequency, Duration, Scope, Amount, Description)
};
using FireRainTables = TableContainer<FireRainTable>;

// A weapon the game does not offer, kept loadable.
struct HighlyToxicTable : BaseTable {
    // The columns repeat the FireRain row exactly.
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Frequency = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    std::string Description;
    TABLE_ROW(HighlyToxicTable, SkillLevel, Damage, CD, Frequency, Duration, Scope, Amount, Description)
};
using HighlyToxicTables = TableContainer<HighlyToxicTable>;

// A weapon the game does not offer, kept loadable.
struct IceStormTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Frequency = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    // The one column added to the FireRain layout, placed between Amount and Description.
    float SpeedEffect = 0.f;
    std::string Description;
    TABLE_ROW(IceStormTable, SkillLevel, Damage, CD, Frequency, Duration, Scope, Amount, SpeedEffect,
              Description)
};
using IceStormTables = TableContainer<IceStormTable>;

// A weapon the game does not offer, kept loadable.
struct PoisonRainTable : BaseTable {
    int SkillLevel = 0;
    std::vector<int> Damage;  // min and max
    float CD = 0.f;
    float Frequency = 0.f;
    float Duration = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    // Stands where IceStorm has SpeedEffect; the other columns of the two rows are the same.
    float DotTime = 0.f;
    std::string Description;
    TABLE_ROW(PoisonRainTable, SkillLevel, Damage, CD, Frequency, Duration, Scope, Amount, DotTime,
              Description)
};
using PoisonRainTables = TableContainer<PoisonRainTable>;

}  // namespace Game
