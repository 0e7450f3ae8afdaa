/*
 * Checks how many skills a treasure chest gives for the hero's luck, using a chest table of its
 * own beside the shipped tables. The fixture builds a scratch content folder, starts the engine on
 * it, loads the tables and creates a hero from role 2002. A test then sets the luck and draws
 * counts through the shared random generator, which is seeded so that runs repeat. The folder is
 * deleted when the fixture ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/player/PlayerModel.h"
#include "battle/player/PlayerModelInitProp.h"
#include "core/Random.h"
#include "core/Timer.h"
#include "engine/testing/Headless.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"
#include "world/LoaderAssetMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

namespace fs = std::filesystem;

// The shipped tables, but for a treasure chest table of our own: a scratch content folder whose other
// table files link to the shipped ones.
fs::path ContentWithChests(const std::string& chests) {
    // mkdtemp replaces the six X characters in place, so the path has to sit in a writable string,
    // and the finished folder name is read from that same string.
    std::string pattern = (fs::temp_directory_path() / "emberwake-chests-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch content folder");
    const fs::path dir = pattern;
    const fs::path shipped = fs::path(engine::testing::HeadlessOptions{}.contentDir) / "Jsons";
    fs::create_directories(dir / "Jsons");
    // The chest table must not be linked: writing it below would then go through the link into the
    // shipped file.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "TreasureChestTableTable.json")
            fs::create_symlink(entry.path(), dir / "Jsons" / entry.path().filename());
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // table is loaded.
    std::ofstream(dir / "Jsons" / "TreasureChestTableTable.json") << chests;
    return dir;
}

engine::testing::HeadlessOptions At(fs::path dir) {
    engine::testing::HeadlessOptions o;
    o.contentDir = std::move(dir);
    return o;
}

// Luck 100: one, two or three skills at 50, 30 and 20 %. Luck 120: weights that never reach a draw.
constexpr const char* kChests = R"({"TreasureChestTableArray": [
  {"Id": 100, "LuckyValue": 100, "SkillNum": [1, 2, 3], "ProbabilityPercent": [0.5, 0.3, 0.2], "GoldReward": [1, 2, 3]},
  {"Id": 120, "LuckyValue": 120, "SkillNum": [1, 2], "ProbabilityPercent": [0.0, 0.0], "GoldReward": [1, 2]}
]})";

class TreasureCount : public ::testing::Test {
  protected:
    // The folder must exist before the engine starts on it. Members are initialised in the order
    // they are declared, so content has to stay above h.
    TreasureCount() : content(ContentWithChests(kChests)), h(At(content)) {
        ctx.InstallAll(tables.get(), loader.get(), timer.get(), &injector);
        ctx.Install(&ctx);
        ctx.ApplyInstall();
        tables->InjectFields(injector);
        tables->Init();
        // The hero is given a raw pointer to prop. prop is declared before hero, so it is
        // destroyed after it.
        prop = std::make_unique<Game::PlayerModelInitProp>(tables->GetTableById<Game::RoleTableTable>(2002));
        hero = std::make_unique<Game::PlayerModel>(10000, prop.get());
        hero->InjectFields(injector);
        hero->Init();
        Game::Random::Seed(2024);
    }
    // The hero goes first, as it was injected with the services disposed after it.
    ~TreasureCount() override {
        hero->Dispose();
        timer->Dispose();
        tables->Dispose();
        loader->Dispose();
        std::error_code ec;
        // Removes the links themselves and not the shipped files they point to. The error_code
        // form keeps a failed delete from throwing out of the destructor.
        fs::remove_all(content, ec);
    }

    fs::path content;
    engine::testing::Headless h;
    std::unique_ptr<Game::TableManager> tables = std::make_unique<Game::TableManager>();
    std::unique_ptr<Game::LoaderAssetMgr> loader = std::make_unique<Game::LoaderAssetMgr>();
    std::unique_ptr<Game::Core::Timer> timer = std::make_unique<Game::Core::Timer>();
    Injection::Context ctx;
    Injection::Injector injector{ctx};
    std::unique_ptr<Game::PlayerModelInitProp> prop;
    std::unique_ptr<Game::PlayerModel> hero;
};

TEST_F(TreasureCount, TheChestRowOfTheHerosLuckGivesOneTwoOrThreeByItsWeights) {
    ASSERT_NE(tables->GetTableById<Game::TreasureChestTableTable>(100), nullptr);
    hero->SetLuck(100);
    std::map<int, int> counts;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[hero->GetLuckCount()];
    // Checked before the lookups below, because operator[] would add a missing count as 0 and hide
    // the gap.
    ASSERT_EQ(counts.size(), 3u) << "only 1, 2 and 3";
    // With 4000 draws the standard deviation of a share near 0.5 is about 0.008, so 0.03 leaves
    // more than three of them.
    EXPECT_NEAR(counts[1] / double(kDraws), 0.5, 0.03);
    EXPECT_NEAR(counts[2] / double(kDraws), 0.3, 0.03);
    EXPECT_NEAR(counts[3] / double(kDraws), 0.2, 0.03);

    // The same seed draws the same counts.
    std::vector<int> first, again;
    Game::Random::Seed(5);
    for (int i = 0; i < 20; ++i)
        first.push_back(hero->GetLuckCount());
    Game::Random::Seed(5);
    for (int i = 0; i < 20; ++i)
        again.push_back(hero->GetLuckCount());
    EXPECT_EQ(first, again);
}

TEST_F(TreasureCount, NoRowForTheLuckOrWeightsThatMissTheDrawGiveNone) {
    // Two different ways to get 0, each with its own log message: luck 101 has no row at all,
    // while the row for 120 has weights that sum to 0, so no draw falls on an entry.
    hero->SetLuck(101);
    EXPECT_EQ(hero->GetLuckCount(), 0);
    EXPECT_TRUE(h.log.Contains("没有找到此幸运值对应的表id，幸运值：101"));
    hero->SetLuck(120);
    EXPECT_EQ(hero->GetLuckCount(), 0);
    EXPECT_TRUE(h.log.Contains("treasureTable :120 表数组出错"));
}

}  // namespace
