/*
 * Tests how far luck can grow from 100 and whether the luck tables cover it. The first test calls
 * ReachableLuck directly with hand-made sources and a limit. The second damages the small world
 * and expects complaints about luck values that can be reached but have no row.
 */
#include "MiniWorld.h"
#include "datacheck/Checks.h"

namespace toolstest {
namespace {

using datacheck::LuckSources;
using datacheck::ReachableLuck;

// The limit is inclusive: in the third call 10 then 5 gives 100 + 10 + 15 = 125, which is kept. In
// the first call the next step would be 250 + 60 = 310, above 300, so it is left out.
TEST(DataCheckLuck, ReachableLuckFollowsTheGrowingPickUps) {
    // Each pick-up adds everything gathered so far: 10, then 20, then 30 ...
    EXPECT_EQ(ReachableLuck(LuckSources{{10}, {}}, 300), (std::set<int>{100, 110, 130, 160, 200, 250}));
    // Drops tied to a luck value stop where no row offers luck any more.
    EXPECT_EQ(ReachableLuck(LuckSources{{}, {{100, {10}}, {110, {10}}}}, 10000),
              (std::set<int>{100, 110, 130}));
    // Two values mix: 5 then 10 gives 100 + 5 + 15.
    EXPECT_EQ(ReachableLuck(LuckSources{{5, 10}, {}}, 125), (std::set<int>{100, 105, 110, 115, 120, 125}));
    // With no source of luck only the starting value remains.
    EXPECT_EQ(ReachableLuck(LuckSources{}, 10000), (std::set<int>{100}));
}

TEST(DataCheckLuck, LuckTablesHaveARowAtEveryReachableValue) {
    ExpectLines({
        {"a hole in the decoration rows",
         [](MiniWorld& w) { w.Erase("PropDropTableTable", 130); },
         {"PropDropTableTable.json: row -: LuckyValue: no row for luck 130, which luck drops can reach from "
          "100"}},
        {"the top row still drops luck",
         [](MiniWorld& w) {
             // The base row 160 offers no luck. With 60009 in it a fourth pick-up adds 40, and 160
             // + 40 = 200 has no row in either table.
             w.Row("PropDropTableTable", 160)["PropId"] = {60001, 60009};
             w.Row("PropDropTableTable", 160)["ProbabilityPercent"] = {0.9, 0.1};
         },
         {"PropDropTableTable.json: row -: LuckyValue: no row for luck 200, which luck drops can reach from "
          "100",
          "TreasureChestTableTable.json: row -: LuckyValue: no row for luck 200, which luck drops can reach "
          "from "
          "100"}},
        // Monsters drop luck at any luck, so the highest row says how far luck is meant to go.
        {"monsters drop luck",
         [](MiniWorld& w) {
             // Drop ids and probabilities are both cut to one entry so that the lists stay equally
             // long.
             w.Row("MonsterRefreshTable", 100004)["DropId"] = {60009};
             w.Row("MonsterRefreshTable", 100004)["DropProbabilityPercent"] = {0.05};
             // This chest row raises the highest luck value to 250, so 200 and 250 now count,
             // while the next step, 310, lies beyond it. The decoration table lacks both, the
             // chest table only 200.
             w.Add("TreasureChestTableTable", {{"Id", 250},
                                               {"LuckyValue", 250},
                                               {"SkillNum", {1}},
                                               {"ProbabilityPercent", {1.0}},
                                               {"GoldReward", {100}}});
         },
         {"PropDropTableTable.json: row -: LuckyValue: no row for luck 200, 250, which luck drops can reach "
          "from "
          "100",
          "TreasureChestTableTable.json: row -: LuckyValue: no row for luck 200, which luck drops can reach "
          "from "
          "100"}},
        {"a luck value twice",
         [](MiniWorld& w) { w.Row("TreasureChestTableTable", 130)["LuckyValue"] = 110; },
         {"TreasureChestTableTable.json: row 130: LuckyValue: 110 again; lookups find the first row",
          "TreasureChestTableTable.json: row -: LuckyValue: no row for luck 130, which luck drops can reach "
          "from "
          "100"}},
    });
}

}  // namespace
}  // namespace toolstest
