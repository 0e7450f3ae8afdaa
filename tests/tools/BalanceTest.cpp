/*
 * Follows a balance run from the command line to its printed result. ParseArgs turns the arguments
 * into options, Matrix expands them into single runs, and GameArgs builds the command line for one
 * run. ReadReport then fills a RunResult from the game's JSON, and Summarise, FormatTable and
 * CsvLine turn the results into text. No game is started: canned reports stand for its output.
 * CannedRuns is shared by the table and CSV tests, so changing one of its numbers affects the
 * expected text of both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/BalanceArgs.h"
#include "balance/RunResult.h"
#include "balance/Runner.h"
#include "balance/Summary.h"

namespace {

using balance::ParseArgs;
using balance::RunResult;

TEST(BalanceArgs, ListsAndRangesExpandAndTheRestTakesItsDefaults) {
    // Ranges include both ends and mix with single values: 103-105 adds three stages, and 1-3,9
    // gives four seeds.
    auto r = ParseArgs({"--stages", "101,103-105", "--heroes", "2002", "--seeds", "1-3,9", "--jobs", "2",
                        "--frames", "600", "--skills", "30002:5,30005", "--policy", "random", "--csv"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    const balance::Options& o = r.options;
    EXPECT_EQ(o.stages, (std::vector<int>{101, 103, 104, 105}));
    EXPECT_EQ(o.heroes, (std::vector<int>{2002}));
    EXPECT_EQ(o.seeds, (std::vector<unsigned>{1, 2, 3, 9}));
    EXPECT_EQ(o.jobs, 2);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.skills, "30002:5,30005");
    EXPECT_EQ(o.policy, "random");
    EXPECT_TRUE(o.csv);

    r = ParseArgs({"--stages", "101"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    // Hero 0 means that none was chosen, and GameArgs then leaves the hero out of --battle.
    EXPECT_EQ(r.options.heroes, (std::vector<int>{0})) << "the game's first role";
    EXPECT_EQ(r.options.seeds, (std::vector<unsigned>{1}));
    EXPECT_EQ(r.options.policy, "fixed");
    EXPECT_GE(r.options.jobs, 1);
    EXPECT_FALSE(r.options.csv);
    EXPECT_EQ(r.options.seeds.size(), 1u);
    EXPECT_TRUE(ParseArgs({"--help"}).error.empty()) << "help needs no stages";
}

TEST(BalanceArgs, BadInputIsRefusedWithTheReason) {
    // The list cases refuse empty items, zero, negative numbers and reversed ranges. 4294967296 is
    // 2 to the 32nd, one more than a 32-bit unsigned seed can hold, and 1-99999999 is refused
    // although both of its ends are valid seeds.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{}, "--stages is required"},
        {{"--seeds", "1-3"}, "--stages is required"},
        {{"--stages"}, "needs a value"},
        {{"--stages", ""}, "--stages wants numbers"},
        {{"--stages", "101,"}, "--stages wants numbers"},
        {{"--stages", "1,,2"}, "--stages wants numbers"},
        {{"--stages", "0"}, "--stages wants numbers"},
        {{"--stages", "-5"}, "--stages wants numbers"},
        {{"--stages", "103-101"}, "--stages wants numbers"},
        {{"--stages", "101", "--seeds", "1-99999999"}, "--seeds wants numbers"},
        {{"--stages", "101", "--seeds", "4294967296"}, "--seeds wants numbers"},
        {{"--stages", "101", "--heroes", "abc"}, "--heroes wants numbers"},
        {{"--stages", "101", "--jobs", "0"}, "--jobs wants a whole number from 1"},
        {{"--stages", "101", "--frames", "10s"}, "--frames wants a whole number from 1"},
        {{"--stages", "101", "--skills", "30002:0"}, "--skills wants ID[:LEVEL]"},
        {{"--stages", "101", "--skills", "30002,"}, "--skills wants ID[:LEVEL]"},
        {{"--stages", "101", "--policy", "greedy"}, "--policy is fixed or random"},
        {{"--stages", "101", "--fast"}, "unknown option '--fast'"},
    };
    for (const auto& c : cases) {
        const std::string error = ParseArgs(c.args).error;
        EXPECT_NE(error.find(c.says), std::string::npos)
            << (c.args.empty() ? "(none)" : c.args.back()) << " gave: " << error;
    }
    EXPECT_NE(balance::Usage().find("--stages LIST"), std::string::npos);
}

TEST(BalanceRuns, EveryStageHeroAndSeedIsOneRunWithItsOwnFolderAndReport) {
    auto r = ParseArgs({"--stages", "101,102", "--heroes", "2001,2002", "--seeds", "1-2", "--frames", "900"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    const auto runs = balance::Matrix(r.options);
    // Two stages, two heroes and two seeds make 8 runs. The seed changes fastest, then the hero,
    // then the stage, so runs[3] is stage 101, hero 2002, seed 2.
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[0].stage, 101);
    EXPECT_EQ(runs[0].hero, 2001);
    EXPECT_EQ(runs[1].seed, 2u);
    EXPECT_EQ(runs[2].hero, 2002);
    EXPECT_EQ(runs[7].stage, 102);

    EXPECT_EQ(balance::GameArgs(r.options, runs[3], "/tmp/run/data", "/tmp/run/report.json"),
              (std::vector<std::string>{"--headless", "--autoplay=fixed", "--battle", "101:2002", "--seed",
                                        "2", "--frames", "900", "--data-dir", "/tmp/run/data", "--report",
                                        "/tmp/run/report.json"}));
    r = ParseArgs({"--stages", "103", "--skills", "30002:5", "--policy", "random"});
    // The braces give stage, hero and seed. With hero 0 the battle argument is "103" alone,
    // without the colon and hero seen in "101:2002" above, and the skills pair goes at the end.
    const auto args = balance::GameArgs(r.options, {103, 0, 4}, "d", "f");
    EXPECT_EQ(args[1], "--autoplay=random");
    EXPECT_EQ(args[3], "103") << "no hero: the game's first role";
    EXPECT_EQ(std::vector<std::string>(args.end() - 2, args.end()),
              (std::vector<std::string>{"--skills", "30002:5"}));
}

// As the game writes it.
const char* kVictory = R"({"stage": 101, "hero": 2002, "seed": 3, "policy": "fixed", "outcome": "victory",
  "battle_seconds": 250.5, "boss_seconds": 240.0, "kills": 800, "level": 20, "coins": 41,
  "kills_by_weapon": {"30002": 600, "30005": 200}, "damage_by_weapon": {"30002": 3000, "30005": 1000},
  "rewards": {}})";

// Fills in what is known before a report is read: what was asked for and a normal exit. ReadReport
// adds the outcome and numbers to the same object.
RunResult Asked(int stage, int hero, unsigned seed) {
    RunResult r;
    r.stage = stage;
    r.hero = hero;
    r.seed = seed;
    r.exitStatus = "exit 0";
    return r;
}

TEST(BalanceReports, AReportIsReadBackAndABrokenOneSaysWhy) {
    RunResult r = Asked(101, 2002, 3);
    ASSERT_TRUE(balance::ReadReport(kVictory, r)) << r.error;
    EXPECT_EQ(r.outcome, "victory");
    EXPECT_DOUBLE_EQ(r.battleSeconds, 250.5);
    // The boss time is optional, so a run that never met the boss stays distinct from one that met
    // it at second 0.
    ASSERT_TRUE(r.bossSeconds.has_value());
    EXPECT_DOUBLE_EQ(*r.bossSeconds, 240.0);
    EXPECT_EQ(r.kills, 800);
    EXPECT_EQ(r.level, 20);
    EXPECT_EQ(r.coins, 41);
    EXPECT_EQ(r.killsByWeapon, (std::map<int, int>{{30002, 600}, {30005, 200}}));
    EXPECT_EQ(r.damageByWeapon, (std::map<int, long long>{{30002, 3000}, {30005, 1000}}));

    // Each JSON object spoils or omits one thing, and the text expected in the error points to it.
    // A boss time may be null or absent, as in CannedRuns, but not a string, and weapon keys must
    // be numbers.
    const struct {
        const char* json;
        const char* says;
    } broken[] = {
        {"", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {R"({"hero": 1, "kills": 1, "level": 1, "coins": 1, "battle_seconds": 1, "outcome": "draw"})",
         "outcome 'draw'"},
        {R"({"hero": 1, "level": 1, "coins": 1, "battle_seconds": 1, "outcome": "defeat"})", "'kills'"},
        {R"({"hero": 1, "kills": 1, "level": 1, "coins": 1, "outcome": "defeat"})", "'battle_seconds'"},
        {R"({"hero": 1, "kills": 1, "level": 1, "coins": 1, "battle_seconds": 1, "outcome": "defeat",
             "boss_seconds": "soon"})",
         "'boss_seconds'"},
        {R"({"hero": 1, "kills": 1, "level": 1, "coins": 1, "battle_seconds": 1, "outcome": "defeat",
             "damage_by_weapon": {"wand": 3}})",
         "weapons"},
    };
    for (const auto& b : broken) {
        // A fresh result for each case, so that an error left by an earlier case cannot satisfy
        // the check.
        RunResult bad = Asked(101, 2002, 1);
        EXPECT_FALSE(balance::ReadReport(b.json, bad)) << b.json;
        EXPECT_NE(bad.error.find(b.says), std::string::npos) << b.json << " gave: " << bad.error;
    }
}

// Stage 101: a win with the boss, a defeat without it and a crash; stage 102: one unfinished run.
std::vector<RunResult> CannedRuns() {
    std::vector<RunResult> runs;
    runs.push_back(Asked(101, 2002, 1));
    // The report says seed 3, yet the CSV test expects seed 1 for this run: the seed that was
    // asked for stands.
    balance::ReadReport(kVictory, runs.back());
    runs.push_back(Asked(101, 2002, 2));
    // The boss time is null and kills_by_weapon is absent; both end up as empty CSV fields and
    // neither makes the run a failure.
    balance::ReadReport(R"({"hero": 2002, "kills": 200, "level": 10, "coins": 5, "battle_seconds": 100.0,
        "boss_seconds": null, "outcome": "defeat", "damage_by_weapon": {"30002": 1000, "30013": 1000}})",
                        runs.back());
    runs.push_back(Asked(101, 2002, 3));
    // A crashed run has no report to read, so its status, error and folder are set by hand. The
    // folder is what the table's last line points to.
    runs.back().exitStatus = "signal 11";
    runs.back().error = "no report";
    runs.back().folder = "/tmp/balance-101-2002-3-abc";
    // Asked with hero 0 while the report names 2001, to show that the report supplies the hero
    // actually played.
    runs.push_back(Asked(102, 0, 1));
    balance::ReadReport(R"({"hero": 2001, "kills": 0, "level": 1, "coins": 0, "battle_seconds": 10.0,
        "outcome": "unfinished"})",
                        runs.back());
    return runs;
}

TEST(BalanceTable, MeansCountGoodRunsAndTheBossTimeOnlyRunsThatSawIt) {
    const auto runs = CannedRuns();
    const auto groups = balance::Summarise(runs);
    ASSERT_EQ(groups.size(), 2u);
    const balance::GroupSummary& g = groups[0];
    // The failed run counts in runs but not in the means or the win rate. Two good runs remain:
    // (250.5 + 100) / 2 = 175.25 seconds, (800 + 200) / 2 = 500 kills, and 1 win of 2 is 50%. The
    // boss mean has the single value 240.
    EXPECT_EQ(g.runs, 3);
    EXPECT_EQ(g.failed, 1);
    EXPECT_EQ(g.wins, 1);
    EXPECT_EQ(g.bossRuns, 1);
    EXPECT_DOUBLE_EQ(g.meanBossSeconds, 240.0);
    EXPECT_DOUBLE_EQ(g.meanBattleSeconds, 175.25);
    EXPECT_DOUBLE_EQ(g.meanKills, 500.0);
    EXPECT_DOUBLE_EQ(g.meanLevel, 15.0);
    // Of 6000 in all the wand dealt 4000, the other two 1000 each; the largest share comes first.
    ASSERT_EQ(g.damageShare.size(), 3u);
    EXPECT_EQ(g.damageShare[0].first, 30002);
    EXPECT_NEAR(g.damageShare[0].second, 4000.0 / 6000.0, 1e-9);
    // These two weapons tie, so their sum is checked without relying on their order; the table
    // text below does fix it, with 30005 first.
    EXPECT_NEAR(g.damageShare[1].second + g.damageShare[2].second, 2000.0 / 6000.0, 1e-9);
    EXPECT_EQ(groups[1].hero, 2001) << "the first role is named by its report";
    EXPECT_TRUE(groups[1].damageShare.empty());

    // The mean of 175.25 is an exact tie at one decimal and appears as 175.2. Shares are rounded
    // one by one, so 67, 17 and 17 add up to 101. A group without boss runs shows a dash and a
    // count of 0.
    EXPECT_EQ(
        balance::FormatTable(groups, runs),
        "stage  hero   runs  failed  win   boss s (runs) battle s  kills   level  damage share\n"
        "101    2002   3     1       50%   240.0 (1)     175.2     500.0   15.0   30002 67%, 30005 17%, "
        "30013 17%\n"
        "102    2001   1     0       0%    - (0)         10.0      0.0     1.0    -\n"
        "failed: stage 101 hero 2002 seed 3: signal 11, no report (kept in /tmp/balance-101-2002-3-abc)\n");
}

TEST(BalanceTable, AGroupOfOnlyFailedRunsShowsDashes) {
    // With no good run there is nothing to divide by, so even the win rate is a dash, unlike the
    // 0% of stage 102, where a run finished without winning.
    std::vector<RunResult> runs{Asked(103, 2002, 1)};
    runs[0].exitStatus = "exit 1";
    runs[0].error = "no report";
    const auto table = balance::FormatTable(balance::Summarise(runs), runs);
    // The newlines at both ends make the search match the whole row, including its column widths.
    EXPECT_NE(table.find("\n103    2002   1     1       -     -             -         -       -      -\n"),
              std::string::npos)
        << table;
}

TEST(BalanceCsv, OneLinePerRunWithWeaponsAsPairsAndFailuresWithTheirReason) {
    const auto runs = CannedRuns();
    EXPECT_EQ(balance::CsvHeader(),
              "stage,hero,seed,status,outcome,battle_seconds,boss_seconds,kills,level,coins,kills_by_weapon,"
              "damage_by_weapon,error");
    // Weapon pairs are joined by spaces because the comma separates columns. The comma at the end
    // leaves the error column empty.
    EXPECT_EQ(
        balance::CsvLine(runs[0]),
        "101,2002,1,exit 0,victory,250.500,240.000,800,20,41,30002:600 30005:200,30002:3000 30005:1000,");
    EXPECT_EQ(balance::CsvLine(runs[1]),
              "101,2002,2,exit 0,defeat,100.000,,200,10,5,,30002:1000 30013:1000,");
    // A failed run keeps its place in the columns: seven empty fields stand between "failed" and
    // the reason, so each line has the header's 13 columns.
    EXPECT_EQ(balance::CsvLine(runs[2]), "101,2002,3,signal 11,failed,,,,,,,,no report");
    RunResult quoted = Asked(101, 2002, 4);
    // The text holds a comma and quotes, so the field is wrapped in quotes and the inner ones are
    // doubled. The run exited with 0 and is still listed as failed, so a normal exit status alone
    // does not make a run good.
    quoted.error = "unreadable report: outcome \"a,b\"";
    EXPECT_EQ(balance::CsvLine(quoted),
              "101,2002,4,exit 0,failed,,,,,,,,\"unreadable report: outcome \"\"a,b\"\"\"");
}

}  // namespace
