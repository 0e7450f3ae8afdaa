/*
 * Checks that bad prices, rewards and start-up values are reported. Each case goes to ExpectLines,
 * which builds a fresh valid world, lets the lambda damage it and compares the whole output. The
 * expected strings must therefore match in wording, number and order, so a change to a checker
 * message or to the base world shows up here.
 */
#include "MiniWorld.h"

namespace toolstest {
namespace {

TEST(DataCheckEconomy, HomeScreenRows) {
    // One edit can break several rules. Retyping coin list 93002 to 5 makes its entries 92001 and
    // 92002 diamond packs without rows, gives type 5 a second list and leaves no coin list, hence
    // four lines.
    ExpectLines({
        {"no start-up row",
         [](MiniWorld& w) { w.Row("GameInitTable", 101)["Id"] = 102; },
         {"GameInitTable.json: row 102: Id: outside the ids of start-up rows (101)",
          "GameInitTable.json: row 101: -: missing: the start-up values of a new profile"}},
        {"newcomer slots swapped",
         [](MiniWorld& w) {
             // The base order is hero, diamonds, coins. Swapping the last two breaks both slots.
             // The message counts slots from 1 while ItemId counts from 0, so ItemId[1] is slot 2.
             w.Row("NewPlayerGiftTable", 94001)["ItemId"] = {2001, 50001, 50002};
         },
         {"NewPlayerGiftTable.json: row 94001: ItemId[1]: 50001 is a Coin reward, but slot 2 pays only "
          "Diamond",
          "NewPlayerGiftTable.json: row 94001: ItemId[2]: 50002 is a Diamond reward, but slot 3 pays only "
          "Coin"}},
        {"daily gift offers more than its pool",
         [](MiniWorld& w) { w.Row("DailyGiftTable", 96001)["RandomCount"] = 3; },
         {"DailyGiftTable.json: row 96001: RandomCount: 3 heroes offered from a pool of 2"}},
        {"daily gift with one price",
         [](MiniWorld& w) { w.Row("DailyGiftTable", 96001)["Cost"] = {10}; },
         {"DailyGiftTable.json: row 96001: Cost: 1 entries; [one hero, all heroes] in diamonds"}},
        {"the first fighter is locked",
         [](MiniWorld& w) { w.Row("RoleTableTable", 2002)["Lock"] = true; },
         {"RoleTableTable.json: row 2002: Lock: true, but a new profile fights with the second hero of the "
          "roster"}},
        {"a locked hero for nothing",
         [](MiniWorld& w) {
             // Both cells are needed, since the base heroes are unlocked. Hero 2001 is used
             // because locking 2002 would add the line of the case above.
             w.Row("RoleTableTable", 2001)["Lock"] = true;
             w.Row("RoleTableTable", 2001)["UnlockCost"] = 0;
         },
         {"RoleTableTable.json: row 2001: UnlockCost: must be above 0 for a hero bought with fragments"}},
        {"level prices in the wrong currency",
         [](MiniWorld& w) {
             // Four entries, as in the base row {4, 10, 20, 30}, so the length stays the same and
             // only the leading currency 4 is gone.
             w.Row("RoleFragmentTable", 2002)["FragmentCost"] = {10, 20, 30, 40};
         },
         {"RoleFragmentTable.json: row 2002: FragmentCost[0]: 10 but element 0 names the currency (4)"}},
        {"no coin list",
         [](MiniWorld& w) { w.Erase("ShopTable", 93002); },
         {"ShopTable.json: row -: ItemType: no list of coin offers (ItemType 1)"}},
        {"two diamond lists",
         [](MiniWorld& w) { w.Row("ShopTable", 93002)["ItemType"] = 5; },
         {"ShopTable.json: row 93002: ExhibitId[0]: 92001 has no row in DiamondShopTable.json",
          "ShopTable.json: row 93002: ExhibitId[1]: 92002 has no row in DiamondShopTable.json",
          "ShopTable.json: row 93001: ItemType: 5 again further down; only the last list of diamond packs is "
          "shown",
          "ShopTable.json: row -: ItemType: no list of coin offers (ItemType 1)"}},
        {"coins for coins",
         [](MiniWorld& w) { w.Row("GoldShopTable", 92001)["CostType"] = 2; },
         {"GoldShopTable.json: row 92001: CostType: 2 cannot buy coins (1 advert, 5 diamonds)"}},
        {"a stage dearer than the stamina cap",
         [](MiniWorld& w) { w.Row("MapTable", 101)["LevelCost"] = 31; },
         {"MapTable.json: row 101: LevelCost: 31 is above the stamina cap 30 "
          "(GameInitTable.MaxBodyStrength), so the "
          "stage can never start"}},
        {"no stamina recovery",
         [](MiniWorld& w) { w.Row("GameInitTable", 101)["PhysicalRecovery"] = 0; },
         {"GameInitTable.json: row 101: PhysicalRecovery: must be above 0 (seconds per regained point of "
          "stamina)"}},
        {"a sign-in day that pays nothing",
         [](MiniWorld& w) { w.Row("SignTable", 4)["RewardNum"] = 0; },
         {"SignTable.json: row 4: RewardNum: must be above 0 (an amount paid out)"}},
        {"a month row that pays nothing",
         [](MiniWorld& w) {
             // Both lists are emptied together so that they still agree in length and a single
             // line is left, the one for the empty payment.
             w.Row("MonthRewardTable", 97110)["ItemId"] = Json::array();
             w.Row("MonthRewardTable", 97110)["ItemNum"] = Json::array();
         },
         {"MonthRewardTable.json: row 97110: ItemNum: empty: the row pays nothing"}},
    });
}

}  // namespace
}  // namespace toolstest
