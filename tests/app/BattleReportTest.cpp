#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BattleReport.h"
#include "app/Game.h"
#include "core/GameEntry.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

class BattleReportRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "battle-report-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // Run() points the log file and the seed at this run; neither outlives the test.
        engine::Log::SetFile({});
        Game::GameEntry::SeedOverride.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    nlohmann::json ReadReport(const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }
    fs::path dir;
};

// Half a minute of stage 101 with the wand: long enough for kills and a level, too short for the boss.
TEST_F(BattleReportRun, AShortBattleReportsItsSettingsAndWhatTheWeaponsDid) {
    const fs::path file = dir / "report.json";
    const int code = Game::App::Run({"--headless", "--autoplay", "--battle", "101:2002", "--skills",
                                     "30002:5", "--seed", "3", "--frames", "1800", "--data-dir",
                                     (dir / "data").string(), "--report", file.string()});
    EXPECT_EQ(code, 0);
    const nlohmann::json j = ReadReport(file);
    ASSERT_TRUE(j.is_object()) << "no report at " << file;
    EXPECT_EQ(j["stage"], 101);
    EXPECT_EQ(j["hero"], 2002);
    EXPECT_EQ(j["seed"], 3);
    EXPECT_EQ(j["policy"], "fixed");
    EXPECT_EQ(j["outcome"], "unfinished");
    // The hero arrives a few frames in; the rest of the half minute is battle, but for the pause of the
    // pre-battle offer and its advert (about three seconds).
    const double seconds = j["battle_seconds"].get<double>();
    EXPECT_GT(seconds, 22.0);
    EXPECT_LE(seconds, 30.0);
    EXPECT_TRUE(j["boss_seconds"].is_null());
    EXPECT_GE(j["level"].get<int>(), 1);
    EXPECT_GE(j["coins"].get<int>(), 0);
    EXPECT_EQ(j["rewards"], nlohmann::json::object());
    // Every kill and all the damage are the wand's, the only weapon.
    ASSERT_GT(j["kills"].get<int>(), 0);
    EXPECT_EQ(j["kills_by_weapon"], (nlohmann::json{{"30002", j["kills"]}}));
    ASSERT_EQ(j["damage_by_weapon"].size(), 1u);
    EXPECT_GT(j["damage_by_weapon"]["30002"].get<long long>(), 0);
}

TEST(BattleReportJson, MembersComeInTheirFixedOrderWithNullsForWhatDidNotHappen) {
    Game::App::BattleReport r;
    r.stage = 102;
    r.hero = 2001;
    r.policy = "random";
    r.outcome = "defeat";
    r.battleSeconds = 12.34567;
    r.killsByWeapon = {{30005, 4}};
    r.damageByWeapon = {{30005, 99}, {30002, 1}};
    const nlohmann::ordered_json j = Game::App::ToJson(r);
    std::vector<std::string> keys;
    for (const auto& item : j.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"stage", "hero", "seed", "policy", "outcome", "battle_seconds",
                                              "boss_seconds", "kills", "level", "coins", "kills_by_weapon",
                                              "damage_by_weapon", "rewards"}));
    EXPECT_TRUE(j["seed"].is_null());
    EXPECT_TRUE(j["boss_seconds"].is_null());
    EXPECT_DOUBLE_EQ(j["battle_seconds"].get<double>(), 12.346);
    EXPECT_EQ(j["damage_by_weapon"].dump(), R"({"30002":1,"30005":99})");
}

TEST_F(BattleReportRun, AReportThatCannotBeWrittenIsAnErrorNotACrash) {
    fs::create_directories(dir / "taken");
    // A folder stands where the file should go.
    EXPECT_FALSE(Game::App::WriteReport({}, dir / "taken"));
}

}  // namespace
