/*
 * Gathers the row headers behind one include and names their types in one compile-time list. The
 * list holds no data and creates no objects; it exists only as a type. A new row type needs both
 * its header included here and its name in the list.
 */
#pragma once

#include "tables/rows/DropRows.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/GiftRows.h"
#include "tables/rows/GuideTable.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/LanguageRows.h"
#include "tables/rows/OtherRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/ShopRows.h"
#include "tables/rows/SkillRows.h"
#include "tables/rows/StageRows.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

// An empty carrier for a pack of types: a template taking TableRowList<Rows...> can deduce Rows
// and expand it once per row type. The names must match the classes exactly, since TABLE_ROW turns
// the class name into kName and ArrayKey derives the file's key from that: GuideTable gives
// "GuideArray", LancetTableTable gives "LancetTableArray".
template <class... Rows>
struct TableRowList {};

// Every row type the game knows; a name in TableConfig that is none of these is refused.
using AllTableRows =
    TableRowList<ActiveSkillTableTable, AffixTable, ArtResourceTableTable, AudioTable, AutoBattleTable,
                 AxTableTable, BibleTableTable, BlackDoveTableTable, BombTableTable, BoneTableTable,
                 CrossTableTable, DailyGiftTable, DiamondShopTable, FireRainTable, FireStaffTableTable,
                 FirstRechargeGiftTable, FirstRechargeRewardTable, GameInitTable, GarlicTableTable,
                 GoldShopTable, GuideTable, HighlyToxicTable, HolyWaterTableTable, HuntingFundGiftTable,
                 HuntingFundRewardTable, IceStormTable, KnifeTableTable, LampDropTableTable, LancetTableTable,
                 LanguagesSelectTable, LanguagesTable, LaurelTableTable, MapItemTable, MapRefreshTable,
                 MapTable, MonsterRefreshTable, MonsterTableTable, MonthRewardTable, MonthlyGiftTable,
                 MultiLanguageStrTable, NewPlayerGiftTable, NumericalSortTable, PassiveSkillTableTable,
                 PentagramTableTable, PoisonRainTable, PropDropTableTable, PropTableTable, RewardItemTable,
                 RingTableTable, RoleFragmentTable, RoleLevelTableTable, RoleTableTable, ShopItemTable,
                 ShopTable, SignTable, SkillEvolutionTableTable, SkillProbabilityTableTable,
                 SpcialMonsterTable, SpecialMonsterTable, TalentTableTable, TestLTable, TrackTableTable,
                 TreasureChestTableTable, WandTableTable, WhipTableTable, WhiteDoveTableTable>;

}  // namespace Game
