/*
 * Pins down the small shared helpers and constants the game builds on: enum reflection and
 * parsing, stored numeric values, version data read from JSON, list editing, path conversion and
 * trace logging. The tests are independent of each other and need no engine or fixture. Where a
 * helper reports misuse through the log, a LogCapture is opened before the call and searched
 * afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ArrayUtils.h"
#include "core/EnumUtils.h"
#include "core/GameConfig.h"
#include "core/GlobalEnum.h"
#include "core/PathConfig.h"
#include "core/Tools.h"
#include "core/VersionData.h"
#include "engine/log/Log.h"

using Game::EnumUtils;
using Game::GlobalEnum;
using Game::Tools;

namespace {

TEST(EnumUtilsTest, CountValuesAndNames) {
    // Checked at compile time, so GetCount has to stay constexpr, also for an enum without values.
    static_assert(EnumUtils::GetCount<GlobalEnum::TalentType>() == 16);
    static_assert(EnumUtils::GetCount<GlobalEnum::GuideMskType>() == 0);
    EXPECT_EQ(
        EnumUtils::GetValues<GlobalEnum::CostType>(),
        (std::vector<GlobalEnum::CostType>{GlobalEnum::CostType::AD, GlobalEnum::CostType::Coin,
                                           GlobalEnum::CostType::Sign, GlobalEnum::CostType::Fragment,
                                           GlobalEnum::CostType::Diamond, GlobalEnum::CostType::Money}));
    EXPECT_EQ(EnumUtils::GetName(GlobalEnum::DropType::TreasureBox), "TreasureBox");
    // A number outside the enum gives an empty name, so callers can test for it without an error
    // path.
    EXPECT_EQ(EnumUtils::GetName(static_cast<GlobalEnum::DropType>(42)), "");
}

TEST(EnumUtilsTest, ParseAcceptsOnlyDefinedValues) {
    GlobalEnum::MonsterType type = GlobalEnum::MonsterType::Boss;
    EXPECT_TRUE(EnumUtils::TryParse(3LL, type));
    EXPECT_EQ(type, GlobalEnum::MonsterType::Boss);
    EXPECT_FALSE(EnumUtils::TryParse(0LL, type));  // MonsterType starts at 1
    // A failed parse overwrites the output with 0 and does not keep the earlier Boss. As 0 is no
    // MonsterType, a caller has to look at the returned bool before using the value.
    EXPECT_EQ(static_cast<int>(type), 0);
    EXPECT_TRUE(EnumUtils::TryParse(std::string_view("Elite"), type));
    EXPECT_EQ(type, GlobalEnum::MonsterType::Elite);
    // Digits in a string are read as the numeric value, so "4" and DeadGod are the same input.
    EXPECT_TRUE(EnumUtils::TryParse(std::string_view("4"), type));
    EXPECT_EQ(type, GlobalEnum::MonsterType::DeadGod);
    EXPECT_FALSE(EnumUtils::TryParse(std::string_view("Dragon"), type));
    EXPECT_FALSE(EnumUtils::TryParse(std::string_view(""), type));

    engine::LogCapture capture;
    EXPECT_EQ(EnumUtils::Parse<GlobalEnum::RewardType>(7), GlobalEnum::RewardType::Hero);
    // Parse has no success flag: an undefined number returns 0 and leaves an error in the log.
    EXPECT_EQ(static_cast<int>(EnumUtils::Parse<GlobalEnum::RewardType>(8)), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "EnumUtils.Parse: 8 is not a defined value"));
    EXPECT_EQ(EnumUtils::Parse<Game::GameConfig::SceneName>(std::string_view("ReStart")),
              Game::GameConfig::SceneName::ReStart);
}

TEST(GameConfigTest, StoredValuesKeepTheirNumbers) {
    // These numbers are in tables, saves and scene indices.
    EXPECT_EQ(static_cast<int>(Game::GameConfig::SceneName::ReStart), 3);
    // Renumbering an enum compiles without complaint but gives data already written a different
    // meaning, which is why the numbers are spelled out here.
    EXPECT_EQ(static_cast<int>(GlobalEnum::TalentType::AddReLife), 20016);
    EXPECT_EQ(static_cast<int>(GlobalEnum::Layer::CameraOutRange), 9);
    EXPECT_EQ(static_cast<int>(GlobalEnum::SortingLayer::TopUI), 9);
    EXPECT_EQ(Game::GameConfig::FireBombSoundEffect, 620012);
    EXPECT_EQ(Game::GameConfig::ScreenAdaptType, Game::AdaptType::Horizontal);
    EXPECT_TRUE(Game::PathConfig::URL.ends_with("/brennik/game/v1/user/"));
    EXPECT_TRUE(Game::PathConfig::URL.starts_with("https://"));
}

TEST(VersionDataTest, ReadsByMemberNameWithDefaults) {
    auto v = nlohmann::json::parse(R"({"url":"u","version":"1.2"})").get<Game::VersionData>();
    EXPECT_EQ(v.url, "u");
    EXPECT_EQ(v.version, "1.2");
    // The JSON has no packageDays; a missing member must fall back to its default and not make
    // get() throw.
    EXPECT_EQ(v.packageDays, 0);
}

TEST(ArrayUtilsTest, EditsByValueAndIndex) {
    using Game::Utilities::ArrayUtils;
    std::vector<int> items{1, 2, 3, 2};
    ArrayUtils::Add(items, 4);
    ArrayUtils::AddRange(items, {5, 6});
    // Removes the first match only: {1,2,3,2,4,5,6} becomes {1,3,2,4,5,6}. Dropping index 0 then
    // leaves the list compared below.
    EXPECT_TRUE(ArrayUtils::Remove(items, 2));
    EXPECT_FALSE(ArrayUtils::Remove(items, 9));
    EXPECT_TRUE(ArrayUtils::RemoveAt(items, 0));
    EXPECT_EQ(items, (std::vector<int>{3, 2, 4, 5, 6}));
    engine::LogCapture capture;
    // The list holds five items, so 5 is the first index past the end. Bad indices return false
    // and log, and the list is not touched.
    EXPECT_FALSE(ArrayUtils::RemoveAt(items, 5));
    EXPECT_FALSE(ArrayUtils::RemoveAt(items, -1));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ArrayUtils.RemoveAt: index 5 is outside [0, 5)"));
}

TEST(ListToolsTest, ContainsEqualEmptyEnd) {
    const std::vector<int> a{1, 2, 3};
    EXPECT_TRUE(Tools::IsContains(a, 2));
    EXPECT_FALSE(Tools::IsContains(a, 5));
    EXPECT_TRUE(Tools::EqualList(a, std::vector<int>{1, 2, 3}));
    // Order counts: the same numbers in another order are not equal.
    EXPECT_FALSE(Tools::EqualList(a, std::vector<int>{3, 2, 1}));
    const std::vector<int>* none = nullptr;
    EXPECT_TRUE(Tools::ListIsNullOrEmpty(none));
    EXPECT_TRUE(Tools::ListIsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(Tools::ListIsNullOrEmpty(&a));
    EXPECT_EQ(Tools::GetListEnd(a), 3);
    // An empty list gives a value-initialised element, 0 for int, so the result alone does not
    // tell an empty list from one ending in 0.
    EXPECT_EQ(Tools::GetListEnd(std::vector<int>{}), 0);
}

TEST(PathToolsTest, FormatAndConvert) {
    EXPECT_EQ(Tools::FormatPath("a\\b\\c.json"), "a/b/c.json");
    EXPECT_EQ(Tools::AbsoluteToRelativePath("/data/game/Jsons/A.json", "/data/game"), "Jsons/A.json");
    // Separators are unified before the prefix is compared, and a trailing slash on the root makes
    // no difference.
    EXPECT_EQ(Tools::AbsoluteToRelativePath("C:\\data\\game\\x", "C:/data/game/"), "x");
    // The prefix must end at a path separator; a plain text comparison would take "/data/gamer" to
    // be inside "/data/game". A path outside the root comes back as it was.
    EXPECT_EQ(Tools::AbsoluteToRelativePath("/data/gamer/x", "/data/game"), "/data/gamer/x");  // not under it
    EXPECT_EQ(Tools::RelativeToAbsolutePath("Jsons/A.json", "/data/game/"), "/data/game/Jsons/A.json");
    // A leading slash does not make the first argument absolute here; the two parts are joined
    // with a single slash.
    EXPECT_EQ(Tools::RelativeToAbsolutePath("/x", "/data"), "/data/x");
}

TEST(TraceLogTest, WritesTheTextAsGiven) {
    engine::LogCapture capture;
    Tools::Log("找不到相关音频 ：600001", GlobalEnum::DebugColor::Red);
#ifdef EMBERWAKE_NO_TRACE
    // With this macro defined, tracing must leave no line at all.
    EXPECT_TRUE(capture.Lines().empty());
#else
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Trace);
    EXPECT_EQ(capture.Lines()[0].text, "找不到相关音频 ：600001");
#endif
}

}  // namespace
