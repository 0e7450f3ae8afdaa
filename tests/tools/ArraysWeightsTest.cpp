/*
 * Runs the data checker over small edits to a MiniWorld and compares the complaints with exact
 * text. Each case in a list gives a name, a lambda that spoils or extends some rows, and the lines
 * expected afterwards; an empty list means the edit is acceptable. The direct test of
 * WeightToPercent comes first because the later weight cases rest on its results. A change to a
 * message, a row's array lengths or the percent conversion therefore shows up here.
 */
#include "MiniWorld.h"
#include "datacheck/Weights.h"

namespace toolstest {
namespace {

// Whole percents as the game's weighted draw counts them; the cases where float and double disagree
// with a naive reading are the point.
TEST(DataCheckWeights, WeightToPercentCutsLikeTheGame) {
    // Neither plain cutting nor plain rounding fits this table: 0.667 gives 67, but 0.29 gives 28.
    // It fits rounding to two decimals first, then multiplying by 100 in double and cutting: 0.29
    // * 100 lands just below 29. An exact half such as 0.125 goes down to 0.12, while 0.135f is
    // stored slightly above the half and becomes 0.14.
    const std::pair<float, int> cases[] = {
        {0.29f, 28},  {0.57f, 56}, {0.58f, 57}, {0.333f, 33}, {0.667f, 67}, {0.125f, 12},
        {0.135f, 14}, {0.07f, 7},  {0.5f, 50},  {1.0f, 100},  {0.005f, 0},  {0.0f, 0},
    };
    for (auto [weight, percent] : cases) {
        EXPECT_EQ(datacheck::WeightToPercent(weight), percent) << weight;
    }
}

// Entries at the same index belong together, so a longer array is reported as well as a shorter
// one. The message names the edited column first and then the one it is measured against.
TEST(DataCheckArrays, ArraysWalkedTogetherHaveEqualLengths) {
    ExpectLines({
        {"group counts short",
         [](MiniWorld& w) { w.Row("MonsterRefreshTable", 100010)["MonsterNum"] = {6}; },
         {"MonsterRefreshTable.json: row 100010: MonsterNum: 1 entry but MonsterId has 2 (they go together "
          "by "
          "index)"}},
        {"stage reward amounts long",
         [](MiniWorld& w) {
             w.Row("MapTable", 101)["FirstRewadNum"] = {1, 2, 3};
         },
         {"MapTable.json: row 101: FirstRewadNum: 3 entries but FirstRewardId has 2 (they go together by "
          "index)"}},
        {"chest coins short",
         [](MiniWorld& w) {
             w.Row("TreasureChestTableTable", 110)["GoldReward"] = {100, 200};
         },
         {"TreasureChestTableTable.json: row 110: GoldReward: 2 entries but SkillNum has 3 (they go together "
          "by "
          "index)"}},
        {"talent prices short",
         [](MiniWorld& w) {
             w.Row("TalentTableTable", 20001)["LevelConsumeGold"] = {1, 2};
         },
         {"TalentTableTable.json: row 20001: LevelConsumeGold: 2 entries but Level has 3 (they go together "
          "by "
          "index)"}},
        {"hero bonuses short",
         [](MiniWorld& w) { w.Row("RoleTableTable", 2002)["PassiveEffectPercent"] = Json::array(); },
         {"RoleTableTable.json: row 2002: PassiveEffectPercent: 0 entries but TalentId has 1 (they go "
          "together by "
          "index)"}},
        {"level prices one per level is whole",
         [](MiniWorld& w) {
             // Three entries are whole for three levels, because the currency in element 0 counts
             // towards the length: 4 is the currency, 10 and 20 are prices.
             w.Row("RoleFragmentTable", 2001)["FragmentCost"] = {4, 10, 20};
             w.Row("RoleFragmentTable", 2001)["CoinCost"] = {2, 100, 200};
         },
         {}},
        {"level prices too short",
         [](MiniWorld& w) {
             // Both columns are cut to the same length, so they still agree with each other. The
             // complaint comes from comparing FragmentCost with the level count, and no second
             // line is expected for CoinCost.
             w.Row("RoleFragmentTable", 2001)["FragmentCost"] = {4, 10};
             w.Row("RoleFragmentTable", 2001)["CoinCost"] = {2, 100};
         },
         {"RoleFragmentTable.json: row 2001: FragmentCost: 2 entries for 3 levels (element 0 is the "
          "currency, then "
          "one price per level)"}},
    });
}

TEST(DataCheckWeights, DrawsAddUpAfterTheGamesRounding) {
    ExpectLines({
        {"0.29 counts 28",
         [](MiniWorld& w) {
             // The weights add up to 1 as written, but 0.29 counts 28, so 71 + 28 leaves one draw
             // in 100 without a prize.
             w.Row("PropDropTableTable", 110)["ProbabilityPercent"] = {0.71, 0.29};
         },
         {"PropDropTableTable.json: row 110: ProbabilityPercent: weights count 71 + 28 = 99 percent after "
          "rounding; "
          "1 of the 100 draws pick nothing"}},
        {"over 100",
         [](MiniWorld& w) {
             // The third weight would cover draws 81 to 105, of which 101 to 105 lie beyond the
             // range.
             w.Row("TreasureChestTableTable", 100)["ProbabilityPercent"] = {0.5, 0.3, 0.25};
         },
         {"TreasureChestTableTable.json: row 100: ProbabilityPercent: weights count 50 + 30 + 25 = 105 "
          "percent after "
          "rounding; the draw runs 1..100, so the last 5 percent are never drawn"}},
        {"weight above 1",
         [](MiniWorld& w) { w.Row("PropDropTableTable", 160)["ProbabilityPercent"] = {1.2}; },
         {"PropDropTableTable.json: row 160: ProbabilityPercent[0]: 1.2 is not a chance between 0 and 1",
          "PropDropTableTable.json: row 160: ProbabilityPercent: weights count 120 percent after rounding; "
          "the draw "
          "runs 1..100, so the last 20 percent are never drawn"}},
        {"a weight too small to count",
         [](MiniWorld& w) {
             // 0.004 becomes 0.00 at two decimals. The total of 80 percent draws no complaint for
             // this column, unlike the short total in PropDropTableTable above.
             w.Row("MonsterRefreshTable", 100005)["DropProbabilityPercent"] = {0.8, 0.004};
         },
         {"MonsterRefreshTable.json: row 100005: DropProbabilityPercent[1]: 0.004 counts 0 percent after "
          "rounding, so "
          "it is never drawn"}},
        {"a drop behind a full draw",
         [](MiniWorld& w) {
             // The first drop takes draws 1 to 100, so the second would begin at 101.
             w.Row("MonsterRefreshTable", 100005)["DropProbabilityPercent"] = {1.0, 0.1};
         },
         {"MonsterRefreshTable.json: row 100005: DropProbabilityPercent[1]: never drawn: the weights before "
          "it "
          "already count 100 percent"}},
        {"a single drop is its own chance",
         [](MiniWorld& w) { w.Row("MonsterTableTable", 1041)["DropProbabilityPercent"] = {-0.5}; },
         {"MonsterTableTable.json: row 1041: DropProbabilityPercent[0]: -0.5 is not a chance between 0 and "
          "1"}},
        {"decoration blocks past 100",
         [](MiniWorld& w) {
             // This weight is small by itself; it is unreachable because weights add up across
             // rows here, and the existing rows already fill the 100 percent. The art row with the
             // same Id must bring no complaint of its own.
             w.Add("MapRefreshTable", {{"Id", 71003}, {"RefreshPercentPercent", 0.2}});
             w.Add("ArtResourceTableTable", {{"Id", 71003}, {"ResourceId", "block"}});
         },
         {"MapRefreshTable.json: row 71003: RefreshPercentPercent: never drawn: the rows before it already "
          "count 100 "
          "percent"}},
    });
}

}  // namespace
}  // namespace toolstest
