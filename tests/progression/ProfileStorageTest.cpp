/*
 * Checks how a profile travels between memory and the settings store. ProfileCodec writes the
 * record as JSON and parses it back with a list of repairs, SaveMgr keeps the text under a key
 * with the previous good text beside it, and ProfileLoader decides at a start which text becomes
 * the profile. The tests either send a filled record through the codec or plant raw text in the
 * settings and load it. Rules built from the shipped tables and the start-up row feed the range
 * and id checks, so the expected repairs depend on that data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "tables/rows/HeroRows.h"

namespace {

using Game::ProfileCodec;
using Game::UserInfo;
using profiletest::PlayedProfile;
using profiletest::ProfileFixture;

// Supplies one densely filled record and the rules to check it with. FullProfile has to need no
// repair under Rules(), because the round-trip test expects an empty repair list and the damage
// test counts exact repairs: a value added here must be in range, and a hero or talent id must be
// accepted by those rules.
class ProfileStorage : public ProfileFixture {
  protected:
    // Every sub-record in use: a hero at level 3, a talent at level 2 with its row, a shop and all gifts.
    UserInfo FullProfile() {
        UserInfo info = PlayedProfile();
        info.CostedCoin = 40;
        info.KillMonster = 1234;
        info.CurLanguage = 3;
        Game::RoleInfo hero;
        hero.RoleId = 2001;
        hero.Fighting = true;
        hero.LockCostType = Game::GlobalEnum::CostType::Fragment;
        hero.LockCost = 50;
        hero.CurDayFreeOneTime = false;
        // Set before the level, because SetCurLevel clamps to MaxLevel; the other way round, 3
        // would be measured against the default top instead of 5.
        hero.MaxLevel = 5;
        hero.SetCurLevel(3);
        hero.ResId = "Hero2001";
        hero.IconId = "hero_2001";
        Game::RoleInfo locked;
        locked.RoleId = 2002;
        locked.Lock = true;
        locked.MaxLevel = 5;
        info.RoleData.RoleInfos = {hero, locked};
        info.AutoRoleData.AutoRoleInfos = {hero};
        info.AutoRoleData.StartAutoBattleTime = 1767225000;
        info.AutoRoleData.AutoState = 1;

        Game::TalentItemInfo talent;
        const auto* row = InitRowTables().GetTableById<Game::TalentTableTable>(20001);
        // EXPECT rather than ASSERT: a fatal assertion returns nothing and so cannot be used in a
        // function that returns a UserInfo. The test goes on after a failure, hence the check
        // before the row is copied.
        EXPECT_NE(row, nullptr);
        if (row)
            talent.TalentTable = *row;
        talent.Id = 20001;
        // The top level is the last index of the row's Level list, so five entries give 4. The
        // size becomes an int before the subtraction, so an empty list gives -1 instead of
        // wrapping round.
        talent.MaxLevel = static_cast<int>(talent.TalentTable.Level.size()) - 1;
        talent.SetCurLevel(2);
        talent.NextLevel = 3;
        talent.Name = "Strength";
        talent.Coins = 400;
        info.TalentData.TalentItemInfos = {talent};
        info.TalentData.ClickCount = 3;

        info.ShopData.ShopDiamondInfos = {{101, true, "6", 7, 60}};
        // Filled by position, so the values follow the declaration order of the members; moving a
        // member there shifts what is set here.
        info.ShopData.ShopGoldInfos = {{201, Game::GlobalEnum::CostType::AD, 2, 0, 8, 500, 0}};
        // The gift records are optionals: each must hold a value before its members can be written
        // through the arrow.
        info.GiftData.TyroInfo = Game::TyroInfo{};
        info.GiftData.TyroInfo->ID = 1;
        info.GiftData.TyroInfo->IsBuy = true;
        info.GiftData.TyroInfo->Price = "1";
        info.GiftData.TyroInfo->HeroID = 2003;
        Game::FirstInfo first;
        first.GiftPrice = "6";
        first.RechargeGiftInfoDic[1] = {{50001, 100, Game::GlobalEnum::RewardType::Coin, "coin", 2}};
        first.RechargeGiftInfoDic[2] = {{50002, 5, Game::GlobalEnum::RewardType::Fragment, "frag", 0}};
        info.GiftData.FirstInfo = first;
        Game::EveryInfo every;
        every.HeroPool = {2001, 2002};
        every.RandomHeroState = {1, 0};
        info.GiftData.EveryInfo = every;
        // Only the named members are set; the others keep their defaults and are still compared
        // after the round trip.
        info.GiftData.MonthInfo = Game::MonthInfo{.Buy = true, .CurDayIndex = 4};
        Game::HuntingFundItemInfo step;
        step.Id = 1;
        step.TakeMonsterCount = 100;
        info.GiftData.HuntingFundInfo = Game::HuntingFundInfo{};
        info.GiftData.HuntingFundInfo->Buy = true;
        info.GiftData.HuntingFundInfo->HuntingFundItemInfos = {step};
        return info;
    }
    // Calls InitRow for its side effect, which loads the tables on first use. A lookup through
    // this method therefore works even as the first table access of a test.
    Game::TableManager& InitRowTables() {
        InitRow();
        return tables;
    }
    // C++ does not fix which argument is evaluated first. It makes no difference, since both go
    // through InitRow and whichever comes first loads the tables.
    Game::ProfileRules Rules() { return Game::ProfileLoader::RulesFrom(&InitRowTables(), InitRow()); }
};

TEST_F(ProfileStorage, AFullProfileComesBackEqualFieldByField) {
    const UserInfo saved = FullProfile();
    saveMgr.Save("UserInfo", ProfileCodec::Write(saved));
    const Game::ProfileParse back = ProfileCodec::Parse(StoredText(), Rules());
    ASSERT_TRUE(back.readable);
    // The streamed note is evaluated only when the expectation fails, that is when the list has an
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(back.repairs.empty()) << back.repairs.front();
    // The sections are compared before the whole record so that a failure says which part differs.
    EXPECT_EQ(back.info.RoleData, saved.RoleData);
    EXPECT_EQ(back.info.TalentData, saved.TalentData);
    EXPECT_EQ(back.info.GiftData, saved.GiftData);
    EXPECT_EQ(back.info, saved);
    EXPECT_EQ(back.info.RoleData.RoleInfos[0].CurLevel(), 3);
    EXPECT_EQ(back.info.TalentData.TalentItemInfos[0].CurLevel(), 2);
    EXPECT_EQ(saveMgr.Load<UserInfo>("UserInfo"), saved) << "the generic load reads the same";
}

TEST_F(ProfileStorage, TheSavedFormFollowsTheDeclarationOrderWithPropertiesAndNulls) {
    UserInfo info = FullProfile();
    // Emptied so that an absent optional can be seen in the text: it must be written as null, not
    // left out.
    info.GiftData.MonthInfo.reset();
    // The ordered variant is needed, as the plain json type sorts its keys and would hide the
    // order they were written in.
    const auto j = nlohmann::ordered_json::parse(ProfileCodec::Write(info));
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    // Counts the top-level members, so adding or removing a stored one in UserInfo changes this
    // number, and one put near the front also moves index 8 below.
    ASSERT_EQ(keys.size(), 33u);
    EXPECT_EQ(keys.front(), "Power");
    EXPECT_EQ(keys[8], "AutoRoleData");
    EXPECT_EQ(keys.back(), "FinishGuide");
    EXPECT_TRUE(j["GiftData"]["MonthInfo"].is_null());
    const auto& hero = j["RoleData"]["RoleInfos"][0];
    EXPECT_EQ(hero["CurLevel"], 3);
    EXPECT_EQ(hero["IsMaxLevel"], false);
    EXPECT_FALSE(hero.contains("curLevel"));
    EXPECT_EQ(j["TalentData"]["TalentItemInfos"][0]["TalentTable"]["Id"], 20001);
    // The dictionary has int keys, but JSON object keys are strings, so 2 is stored as "2".
    EXPECT_TRUE(j["GiftData"]["FirstInfo"]["RechargeGiftInfoDic"].contains("2"));
}

TEST_F(ProfileStorage, ALevelSurvivesWhateverOrderTheKeysComeIn) {
    // CurLevel stands before MaxLevel in each entry. Applying the members in text order would
    // clamp the level against a default top; it has to be applied after MaxLevel, which keeps 3
    // and cuts 9 to 5.
    const auto parse = ProfileCodec::Parse(R"({"RoleData": {"RoleInfos": [
        {"RoleId": 2001, "CurLevel": 3, "IsMaxLevel": true, "MaxLevel": 5},
        {"RoleId": 2002, "CurLevel": 9, "MaxLevel": 5}]},
        "TalentData": {"TalentItemInfos": [{"CurLevel": 2, "Id": 20001, "MaxLevel": 4}]}})",
                                           {});
    ASSERT_TRUE(parse.readable);
    ASSERT_EQ(parse.info.RoleData.RoleInfos.size(), 2u);
    EXPECT_EQ(parse.info.RoleData.RoleInfos[0].CurLevel(), 3);
    EXPECT_FALSE(parse.info.RoleData.RoleInfos[0].IsMaxLevel()) << "a stored IsMaxLevel is not read";
    EXPECT_EQ(parse.info.RoleData.RoleInfos[1].CurLevel(), 5) << "the setter clamps to MaxLevel";
    EXPECT_EQ(parse.info.TalentData.TalentItemInfos[0].CurLevel(), 2);
}

TEST_F(ProfileStorage, ReadingKeepsDefaultsForMissingAndMistypedMembersAndIgnoresUnknownOnes) {
    // Each bad member fails differently: a string for a number, a fraction for a whole number, a
    // value beyond a 32-bit int, a number for a bool, and a number or string where an object
    // belongs.
    const auto parse = ProfileCodec::Parse(R"({"Power": "ten", "PowerLimit": 30, "ReleaseCoin": 12.5,
        "Diamond": 99999999999, "AudioState": 0, "Surprise": {"a": 1}, "LastLoginTime": "2026/1/1",
        "GiftData": {"TyroInfo": 5, "MonthInfo": {"Buy": true}},
        "RoleData": {"RoleInfos": [{"RoleId": 2001}, "garbage", {"RoleId": 2002, "Lock": "yes"}]}})",
                                           {});
    ASSERT_TRUE(parse.readable);
    const UserInfo& info = parse.info;
    EXPECT_EQ(info.Power, 0);
    EXPECT_EQ(info.PowerLimit, 30);
    EXPECT_EQ(info.ReleaseCoin, 0);
    EXPECT_EQ(info.Diamond, 0);
    EXPECT_TRUE(info.AudioState);
    EXPECT_EQ(info.LastLoginTime, "2026/1/1");
    EXPECT_EQ(info.LastSignTime, "0/0/0") << "missing";
    EXPECT_FALSE(info.GiftData.TyroInfo.has_value());
    ASSERT_TRUE(info.GiftData.MonthInfo.has_value());
    EXPECT_TRUE(info.GiftData.MonthInfo->Buy);
    ASSERT_EQ(info.RoleData.RoleInfos.size(), 2u) << "the broken entry is left out";
    EXPECT_FALSE(info.RoleData.RoleInfos[1].Lock);
    // Searches by substring, so the colon in "Power:" below matters: without it a note about
    // PowerLimit would match too.
    const auto mentions = [&](const std::string& what) {
        for (const std::string& note : parse.repairs)
            if (note.find(what) != std::string::npos)
                return true;
        return false;
    };
    // Notes count positions in the stored array. The bad Lock is reported at index 2 although its
    // hero ends up at index 1, once the broken entry between them is gone.
    for (const char* member : {"Power:", "ReleaseCoin", "Diamond", "AudioState", "GiftData.TyroInfo",
                               "RoleData.RoleInfos[1]", "RoleData.RoleInfos[2].Lock"})
        EXPECT_TRUE(mentions(member)) << member;
    EXPECT_FALSE(mentions("Surprise"));
}

TEST_F(ProfileStorage, OutOfRangeNumbersAreClampedAndBadIdsDropped) {
    // Nine separate faults follow: six numbers out of range, an unknown hero, a repeated hero and
    // a repeated talent. Each must give exactly one repair, which is the 9 checked at the end.
    UserInfo info = FullProfile();
    info.Fragment = -5;
    info.ReleaseCoin = -1;
    info.TodayPowerAds = -3;
    info.Power = 5000;
    info.PowerRecovery = 0;
    info.CurLanguage = 9;
    Game::RoleInfo stranger;
    stranger.RoleId = 999;
    info.RoleData.RoleInfos.push_back(stranger);
    info.RoleData.RoleInfos.push_back(info.RoleData.RoleInfos[0]);
    info.TalentData.TalentItemInfos.push_back(info.TalentData.TalentItemInfos[0]);
    const auto parse = ProfileCodec::Parse(ProfileCodec::Write(info), Rules());
    ASSERT_TRUE(parse.readable);
    EXPECT_EQ(parse.info.Fragment, 0);
    EXPECT_EQ(parse.info.ReleaseCoin, 0);
    EXPECT_EQ(parse.info.TodayPowerAds, 0);
    // 5000 is cut to the profile's own PowerLimit of 30, while the recovery time of 0 below is
    // replaced from the start-up row.
    EXPECT_EQ(parse.info.Power, 30);
    EXPECT_EQ(parse.info.PowerRecovery, InitRow()->PhysicalRecovery);
    EXPECT_EQ(parse.info.CurLanguage, 0);
    // The original two heroes remain in their order: of a repeated id the first entry stays.
    EXPECT_EQ(parse.info.RoleData.RoleInfos, FullProfile().RoleData.RoleInfos);
    EXPECT_EQ(parse.info.TalentData.TalentItemInfos.size(), 1u);
    EXPECT_EQ(parse.repairs.size(), 9u);
}

TEST_F(ProfileStorage, TheKeyIsTheRecordsOwnNameWhereverTheDataFolderIs) {
    saveMgr.Save("UserInfo", "{}");
    EXPECT_TRUE(Settings().HasKey("UserInfo.txt"));
    // Comparing the whole key list also shows that a first save writes no backup key.
    EXPECT_EQ(Settings().Keys(), std::vector<std::string>{"UserInfo.txt"});
}

TEST_F(ProfileStorage, AProfileUnderTheOldPathKeyIsTakenOverAndTheOldKeyRemovedAfterwards) {
    const std::string oldKey = "/home/someone/.local/share/emberwake/UserInfo.txt";
    const std::string text = ProfileCodec::Write(FullProfile());
    Settings().SetString(oldKey, text);
    Settings().Save();
    h.log.Clear();
    auto& user = StartFromStore();
    EXPECT_EQ(user.KillMonster(), 1234);
    EXPECT_EQ(h.log.Count("save: UserInfo.txt taken over from the old key " + oldKey), 1);
    // A second store reads the file again, which proves that the move reached the disk and not
    // just the settings in memory.
    engine::Settings disk(h.DataDir());
    disk.Load();
    EXPECT_FALSE(disk.HasKey(oldKey));
    EXPECT_EQ(Game::ProfileCodec::Parse(disk.GetString("UserInfo.txt"), {}).info.KillMonster, 1234);
}

TEST_F(ProfileStorage, AnOldPathKeyIsLeftAloneWhenTheProfileIsAlreadyUnderItsName) {
    const std::string oldKey = "C:\\Users\\someone\\AppData\\UserInfo.txt";
    Settings().SetString(oldKey, ProfileCodec::Write(FullProfile()));
    UserInfo current = PlayedProfile();
    current.KillMonster = 7;
    saveMgr.Save("UserInfo", ProfileCodec::Write(current));
    // The two texts differ in KillMonster, 1234 against 7, so the number tells which key was read.
    EXPECT_EQ(StartFromStore().KillMonster(), 7);
    EXPECT_TRUE(Settings().HasKey(oldKey));
}

TEST_F(ProfileStorage, ABrokenProfileIsKeptAsideAndTheBackupLoaded) {
    UserInfo older = PlayedProfile();
    older.KillMonster = 1;
    UserInfo newer = PlayedProfile();
    newer.KillMonster = 2;
    // Two saves are needed: the second one moves the older text, with KillMonster 1, into the
    // backup.
    saveMgr.Save("UserInfo", ProfileCodec::Write(older));
    saveMgr.Save("UserInfo", ProfileCodec::Write(newer));
    const std::string truncated = ProfileCodec::Write(newer).substr(0, 40);
    // Written straight to the settings, past SaveMgr, so the backup stays as the second save left
    // it.
    Settings().SetString("UserInfo.txt", truncated);
    h.log.Clear();
    EXPECT_EQ(Game::ProfileLoader::Load(saveMgr, &tables, InitRow()).KillMonster, 1);
    EXPECT_EQ(Settings().GetString("UserInfo.txt.unreadable"), truncated);
    EXPECT_EQ(h.log.Count("profile: UserInfo.txt cannot be read"), 1);

    // Broken again: the first kept-aside text stays, the second gets a number.
    Settings().SetString("UserInfo.txt", "[1, 2");
    Game::ProfileLoader::Load(saveMgr, &tables, InitRow());
    EXPECT_EQ(Settings().GetString("UserInfo.txt.unreadable"), truncated);
    EXPECT_EQ(Settings().GetString("UserInfo.txt.unreadable.1"), "[1, 2");
}

TEST_F(ProfileStorage, ABrokenProfileWithoutAReadableBackupStartsFresh) {
    // "42" is valid JSON but not an object, so a backup that merely parses is not enough.
    for (const char* backup : {"", "not json", "42"}) {
        SCOPED_TRACE(backup);
        Settings().SetString("UserInfo.txt", "{\"Power\": ");
        Settings().SetString("UserInfo.txt.bak", backup);
        const UserInfo info = Game::ProfileLoader::Load(saveMgr, &tables, InitRow());
        EXPECT_EQ(info.LastLoginTime, "0/0/0");
        EXPECT_EQ(info.ReleaseCoin, InitRow()->Gold) << "filled as a first launch";
    }
}

TEST_F(ProfileStorage, ASaveKeepsThePreviousGoodTextAsTheBackup) {
    saveMgr.Save("UserInfo", "{\"Power\": 1}");
    EXPECT_FALSE(Settings().HasKey("UserInfo.txt.bak"));
    saveMgr.Save("UserInfo", "{\"Power\": 2}");
    EXPECT_EQ(Settings().GetString("UserInfo.txt.bak"), "{\"Power\": 1}");
    // Planted past SaveMgr, so the next save finds unreadable text in the slot it would otherwise
    // copy to the backup.
    Settings().SetString("UserInfo.txt", "{broken");
    saveMgr.Save("UserInfo", "{\"Power\": 3}");
    EXPECT_EQ(Settings().GetString("UserInfo.txt.bak"), "{\"Power\": 1}")
        << "a broken text never becomes the backup";
}

TEST_F(ProfileStorage, AMissingOrEmptyRecordIsAFreshOne) {
    EXPECT_EQ(saveMgr.Load<UserInfo>("UserInfo"), UserInfo{});
    Settings().SetString("UserInfo.txt", "");
    EXPECT_EQ(saveMgr.Load<UserInfo>("UserInfo"), UserInfo{});
    // Pins the default itself; the comparisons with UserInfo{} above would pass whatever it was.
    EXPECT_EQ(UserInfo{}.LastLoginTime, "0/0/0");
}

TEST_F(ProfileStorage, TheNetworkBackEndKeepsNothing) {
    Game::SaveMgr net;
    net.SetSaveType(Game::SaveType::Net);
    net.Awake();
    net.Save("UserInfo", "{\"Power\": 5}");
    EXPECT_FALSE(Settings().HasKey("UserInfo.txt"));
    EXPECT_EQ(net.Load<UserInfo>("UserInfo"), UserInfo{});
    // The fixture's destructor disposes only its own manager, so this one is disposed here.
    net.Dispose();
}

TEST_F(ProfileStorage, ANewProfileIsFilledOnlyWhenTheStartUpRowExists) {
    Game::UserInfo fresh = Game::ProfileLoader::Load(saveMgr, nullptr, nullptr);
    Game::UserInfo constructed;
    constructed.FinishGuide = true;  // no tutorial to play yet: every profile starts past it
    constructed.MapId = Game::GameConfig::GuideFinishMapId;
    EXPECT_EQ(fresh, constructed) << "no row: the constructed record, all currencies 0";
    // The load without a row must not get in the way of this one, which still fills the profile as
    // a first launch.
    const Game::UserInfo filled = Game::ProfileLoader::Load(saveMgr, &tables, InitRow());
    EXPECT_EQ(filled.ReleaseCoin, InitRow()->Gold);
    EXPECT_EQ(filled.SignIndex, 1);
    EXPECT_EQ(filled.Diamond, 0) << "InitialDiamond is read by nothing";
}

TEST_F(ProfileStorage, AnyCutOrOddTextIsReadOrRefusedNeverThrown) {
    const std::string full = ProfileCodec::Write(FullProfile());
    const Game::ProfileRules rules = Rules();
    // Cuts the text at every length short of the whole. A cut object lacks its closing brace, so
    // no prefix may count as readable.
    for (size_t n = 0; n < full.size(); ++n)
        EXPECT_FALSE(ProfileCodec::Parse(full.substr(0, n), rules).readable) << "cut at " << n;
    const std::string odd[] = {
        "null",
        "[]",
        "\"UserInfo\"",
        "{\"RoleData\": []}",
        "{\"RoleData\": {\"RoleInfos\": {}}}",
        R"({"GiftData": {"FirstInfo": {"RechargeGiftInfoDic": {"x": [], "1": 5, "2": [{"RewardType": "Coin"}]}}}})",
        R"({"TalentData": {"TalentItemInfos": [{"TalentTable": {"Level": "all"}, "CurLevel": -7}]}})",
        R"({"Power": -2147483648, "PowerLimit": 2147483647, "KillMonster": 1e400})",
        std::string(5000, '[') + std::string(5000, ']'),
    };
    // Whether an odd text is readable is left open. If it is, the repaired record must be stable:
    // written and parsed again under the same rules, it needs no further repair.
    for (const std::string& text : odd) {
        SCOPED_TRACE(text.substr(0, 80));
        const Game::ProfileParse parse = ProfileCodec::Parse(text, rules);
        if (parse.readable) {
            EXPECT_EQ(ProfileCodec::Parse(ProfileCodec::Write(parse.info), rules).repairs.size(), 0u)
                << "what a repair leaves reads back clean";
        }
    }
}

}  // namespace
