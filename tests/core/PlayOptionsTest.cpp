/*
 * Checks the player options kept on top of a settings store: their defaults, their round trip
 * through disk and the repair of bad values. The fixture gives a test its own temporary directory
 * with a store in it. One test changes options through one store and loads a second store from the
 * same directory, so what it reads must have been written out. Another plants bad values first,
 * then looks at the reads and at the repair.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../engine/TestFiles.h"
#include "core/PlayOptions.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace {

using Game::PlayOptions;
using Option = Game::PlayOptions::Option;

class PlayOptionsTest : public ::testing::Test {
  protected:
    ~PlayOptionsTest() override {
        std::error_code ec;
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::filesystem::remove_all(dir, ec);
    }
    // Must stay above store: members are initialised in declaration order, and store is built from
    // this path.
    std::filesystem::path dir = enginetest::MakeTempDir("play_options");
    engine::Settings store{dir};
};

TEST_F(PlayOptionsTest, ANewStoreIsWindowedWithNormalFlashingShakeAndNumbers) {
    const PlayOptions options(&store);
    EXPECT_FALSE(options.Fullscreen());
    EXPECT_FALSE(options.ReduceFlashing());
    EXPECT_TRUE(options.ScreenShake());
    EXPECT_TRUE(options.DamageNumbers());
    // Without a store the same defaults, and a change goes nowhere.
    PlayOptions none(nullptr);
    none.Set(Option::ScreenShake, false);
    EXPECT_TRUE(none.ScreenShake());
}

TEST_F(PlayOptionsTest, EachChoiceIsWrittenAtOnceAndReadBackByANewStore) {
    PlayOptions options(&store);
    options.ApplyFullscreen(true);
    options.Set(Option::ReduceFlashing, true);
    options.Toggle(Option::ScreenShake);
    options.Set(Option::DamageNumbers, false);

    engine::Settings reread(dir);
    ASSERT_TRUE(reread.Load());
    const PlayOptions again(&reread);
    EXPECT_TRUE(again.Fullscreen());
    EXPECT_TRUE(again.ReduceFlashing());
    EXPECT_FALSE(again.ScreenShake());
    EXPECT_FALSE(again.DamageNumbers());
    // The fallback of -1 is no valid option value, so a missing key cannot pass for a stored 0 or
    // 1.
    EXPECT_EQ(reread.GetInt(PlayOptions::kFullscreen, -1), 1);
    EXPECT_EQ(reread.GetInt(PlayOptions::kScreenShake, -1), 0);
}

TEST_F(PlayOptionsTest, AStoredValueThatIsNoOptionReadsAsTheDefaultAndIsRepairedAtStart) {
    store.SetInt(PlayOptions::kScreenShake, 7);
    store.SetString(PlayOptions::kDamageNumbers, "off");
    store.SetInt(PlayOptions::kReduceFlashing, 1);
    PlayOptions options(&store);
    EXPECT_TRUE(options.ScreenShake());
    EXPECT_TRUE(options.DamageNumbers());
    EXPECT_TRUE(options.ReduceFlashing());

    engine::LogCapture log;
    options.RepairStored();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "options.screenShake holds 7"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "options.damageNumbers holds off"));
    EXPECT_FALSE(log.Contains("options.reduceFlashing"));
    EXPECT_EQ(store.GetInt(PlayOptions::kScreenShake, -1), 1);
    EXPECT_EQ(store.GetInt(PlayOptions::kDamageNumbers, -1), 1);
    EXPECT_EQ(store.GetInt(PlayOptions::kReduceFlashing, -1), 1);
    // Repair leaves an absent key absent; it rewrites bad values and does not fill in defaults.
    EXPECT_FALSE(store.HasKey(PlayOptions::kFullscreen));
}

}  // namespace
