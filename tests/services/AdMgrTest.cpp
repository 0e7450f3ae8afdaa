/*
 * Checks the advert manager against a scripted provider: each request is answered at most once and
 * after the right delay, the waiting cover is given back, reports of an earlier request are
 * ignored, and the tracking messages reach the host in the expected form. A test usually asks with
 * Play(), lets engine time pass, then reads the recorded answers, covers and outboxes. Where the
 * order of the SDK's reports matters, the provider is set to NoFill so that it stays silent, and
 * the test calls the request's handlers itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AdvertFixture.h"
#include "engine/host/InstallId.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Settings.h"
#include "ui/framework/AdvertService.h"

namespace services_test {
namespace {

using engine::AdOutcome;
using Game::AdKey;
using Game::AdMgr;

constexpr double kFrame = 1.0 / 60.0;

// One scripted outcome and all that must be seen of it. An empty granted list means that the
// caller is never answered.
struct OutcomeCase {
    const char* name;
    AdOutcome outcome;
    std::vector<bool> granted;
    double answerAt;  // engine seconds after the request; 0 when none comes
    std::vector<std::string> events;
    int coversLeft;  // waiting covers the manager still holds
};

class AdMgrOutcomes : public AdvertFixture, public ::testing::WithParamInterface<OutcomeCase> {};

// Load 0.5 s, the advert 1 s on show, then the manager's own 0.5 s (reward) or 0.6 s (closed).
TEST_P(AdMgrOutcomes, EachOutcomeAnswersOnceAfterItsDelayAndGivesTheCoverBack) {
    const OutcomeCase& c = GetParam();
    Provider().Queue(c.outcome);
    const double start = h.GetEngine().UnscaledTime();
    Play(AdKey::reward_double);
    // Stops two frames before the answer is due, checks the silence, then runs four frames to land
    // two frames after it. For the completed advert, due at 2.0 s, that is about 1.967 s and 2.033
    // s. Outcomes without an answer just run 3 s.
    h.RunSeconds(c.answerAt > 0 ? c.answerAt - 2 * kFrame : 3.0);
    if (c.answerAt > 0) {
        EXPECT_TRUE(answers.empty()) << "not before the delay";
        h.RunSeconds(4 * kFrame);
    }
    // The extra time would bring out a second or late answer, which the comparison of the whole
    // list below would then catch.
    h.RunSeconds(5.0);
    EXPECT_EQ(Granted(), c.granted);
    // A missing answer has already failed the comparison above; the check for empty keeps this
    // from reading an element that is not there.
    if (c.answerAt > 0 && !answers.empty()) {
        EXPECT_NEAR(answers[0].at - start, c.answerAt, 2.5 * kFrame);
    }
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(CoversHeld(), c.coversLeft);
    // The first thing heard must be the cover going up as a waiting cover, both flags set.
    EXPECT_EQ(covers.front(), (std::pair<bool, bool>{true, true}));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdMgrOutcomes,
    ::testing::Values(
        OutcomeCase{
            "completed", AdOutcome::Completed, {true}, 2.0, {"click_ad", "load_ad", "ad_play_complete"}, 0},
        OutcomeCase{"skipped", AdOutcome::Skipped, {false}, 2.1, {"click_ad", "load_ad"}, 0},
        // Nothing ever comes back: the cover waits for the UI manager's time-out.
        OutcomeCase{"no_fill", AdOutcome::NoFill, {}, 0, {"click_ad"}, 1},
        OutcomeCase{"not_ready", AdOutcome::NotReady, {}, 0, {"click_ad"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertFixture, TheFirstMessageOfAConfiguredAdvertIsTheClickWithEmptyPlayerFields) {
    Ads().InitADKeys(Config("unit-"));
    Play(AdKey::reborn);
    auto outbox = Host().Bridge().Outbox();
    ASSERT_FALSE(outbox.empty());
    EXPECT_EQ(outbox[0].method, "gameCallback");
    ASSERT_EQ(outbox[0].args.size(), 1u);
    // The arguments are compared as text, so the order of the fields and the difference between an
    // empty string and null are part of what the host relies on.
    EXPECT_EQ(outbox[0].args[0],
              R"({"keyEvent":"click_ad","keyParams":{"role_id":"","role_name":"","idfa":"","device_id":"",)"
              R"("ad_name":"reborn","level":null}})");
    EXPECT_EQ(LoadedUnits(), (std::vector<std::string>{"unit-reborn"}));
}

TEST_F(AdvertFixture, AKeyWithoutAUnitPlaysTheTestUnitUnderNone) {
    Play(AdKey::spell_roll);
    h.RunSeconds(3.0);
    EXPECT_EQ(LoadedUnits(), (std::vector<std::string>{std::string(AdMgr::TestId)}));
    // Without a configured unit the request runs as none altogether: the messages and CurAdKey()
    // both lose the name of the key that was asked for.
    for (const nlohmann::json& m : Messages())
        EXPECT_EQ(m["keyParams"]["ad_name"], "none") << m.dump();
    EXPECT_EQ(Ads().CurAdKey(), AdKey::none);
    EXPECT_EQ(Granted(), (std::vector<bool>{true}));

    // Configured but empty: the key keeps its name and still plays the test unit.
    Ads().InitADKeys(R"({"spell_roll": ""})");
    // No time is run after this call: the click message and the load request must both be out when
    // it returns.
    Play(AdKey::spell_roll);
    EXPECT_EQ(LoadedUnits().back(), AdMgr::TestId);
    EXPECT_EQ(Messages().back()["keyParams"]["ad_name"], "spell_roll");
}

TEST_F(AdvertFixture, OnlyTheFirstReadableConfigurationCounts) {
    // Neither a text that does not parse nor JSON that is not an object uses up the one
    // configuration that counts, so a good one can still follow.
    Ads().InitADKeys("not json {");
    EXPECT_TRUE(h.log.Contains(" ad keys==>not json {"));
    EXPECT_EQ(Ads().Keys().size(), 1u) << "only the test unit under none";
    Ads().InitADKeys("[1, 2]");
    EXPECT_EQ(Ads().Keys().size(), 1u);

    Ads().InitADKeys(Config("first-"));
    // Config() names every key from 1 up, and the test unit sits under none, so together there is
    // one entry for each key.
    ASSERT_EQ(Ads().Keys().size(), static_cast<size_t>(Game::kAdKeyCount));
    Ads().InitADKeys(Config("second-"));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Warning, "came again"));
    for (auto& [key, unit] : Ads().Keys()) {
        if (key != AdKey::none) {
            EXPECT_EQ(unit, "first-" + std::string(Game::AdKeyName(key)));
        }
    }
    EXPECT_EQ(Ads().Keys().at(AdKey::none), AdMgr::TestId);
}

TEST_F(AdvertFixture, TheConfigurationArrivesThroughTheSdkBridge) {
    // Called only to bring the manager into being; the callback below needs it there as its
    // receiver.
    Ads();
    ASSERT_TRUE(Host().Callbacks().Post("VoskSdkMgr", "OnSDKAdConfigCallback", Config("bridge-")));
    // The posted callback is delivered in the next frame, so the keys cannot be read before it.
    h.RunFrames(1);
    EXPECT_EQ(Ads().Keys().at(AdKey::afk_reward), "bridge-afk_reward");

    ASSERT_TRUE(Host().Callbacks().Post("VoskSdkMgr", "OnSDKLoginCallback", "secret-account"));
    h.RunFrames(1);
    EXPECT_TRUE(h.log.Contains("OnSDKLoginCallback is not handled yet"));
    // The log may name the callback but must not show its payload, which here begins with this
    // word.
    EXPECT_FALSE(h.log.Contains("secret"));
}

TEST_F(AdvertFixture, ReportsOfAnEarlierRequestGrantNothing) {
    // With NoFill the provider reports nothing by itself, so whatever happens after the second
    // request comes from the old handlers called below.
    Provider().SetDefault(AdOutcome::NoFill);
    Play(AdKey::reward_double);
    const uint64_t first = Ads().CurrentRequest();
    engine::RewardedAdHandlers old = Ads().HandlersFor(first);
    Play(AdKey::reborn);
    // Counted after the second request, so any growth can only come from the stale reports.
    const size_t shows = Provider().Outbox().size();
    const size_t events = Events().size();

    old.loaded();
    old.rewardEarned();
    old.closed();
    // Longer than both of the manager's delays, 0.5 s and 0.6 s, so a wrongly accepted report
    // would have been answered by now.
    h.RunSeconds(2.0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Provider().Outbox().size(), shows) << "no show for a stale load";
    EXPECT_EQ(Events().size(), events);
    EXPECT_TRUE(h.log.Contains("of an earlier advert; ignored"));
}

TEST_F(AdvertFixture, EachRequestAnswersOnceHoweverOftenTheSdkReports) {
    struct Case {
        const char* name;
        std::vector<const char*> reports;
        std::vector<bool> granted;
    };
    for (const Case& c : {Case{"reward then close, twice", {"reward", "reward", "closed", "closed"}, {true}},
                          Case{"closed, then a late reward", {"closed", "reward", "closed"}, {false}}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the answers start afresh. The covers are not cleared,
        // because their balance has to return to 0 after each case.
        answers.clear();
        Provider().SetDefault(AdOutcome::NoFill);
        Play(AdKey::reward_double);
        engine::RewardedAdHandlers sdk = Ads().HandlersFor(Ads().CurrentRequest());
        sdk.loaded();
        sdk.loaded();
        // The first report decides: a close that comes first settles the request as not granted,
        // and the late reward cannot turn it round.
        for (const char* r : c.reports)
            (std::string(r) == "reward" ? sdk.rewardEarned : sdk.closed)();
        h.RunSeconds(2.0);
        EXPECT_EQ(Granted(), c.granted);
        EXPECT_EQ(CoversHeld(), 0);
    }
}

TEST_F(AdvertFixture, AnAdvertEarnedJustBeforeTheNextRequestStillAnswersItsOwnCaller) {
    Provider().SetDefault(AdOutcome::NoFill);
    std::vector<std::string> heard;
    // PlayAd() is called directly because the shared recorder does not note which request an
    // answer belongs to.
    Ads().PlayAd(AdKey::reward_double,
                 [&](bool g) { heard.push_back(std::string("first ") + (g ? "1" : "0")); });
    engine::RewardedAdHandlers sdk = Ads().HandlersFor(Ads().CurrentRequest());
    sdk.loaded();
    sdk.rewardEarned();
    // The first reward is earned, but its answer still waits out the 0.5 s delay. The new request
    // must neither cancel that answer nor take it over, and being unfilled it gets none of its
    // own.
    Ads().PlayAd(AdKey::reborn, [&](bool g) { heard.push_back(std::string("second ") + (g ? "1" : "0")); });
    h.RunSeconds(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1"}));
}

TEST_F(AdvertFixture, TrackingEventsCarryTheSdkPlaceholdersAndNeverADevice) {
    // The two senders fill different fields: this one puts fixed placeholder texts in the player
    // and device fields and leaves the level null, while SendSceneInfo() sets only the level, as
    // text, so 102 goes out as a string.
    Ads().ToSendEvent("level_start", "开始关卡 id:101");
    Ads().SendSceneInfo(102);
    auto outbox = Host().Bridge().Outbox();
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0].args[0],
              R"({"keyEvent":"level_start","keyParams":{"role_id":"无","role_name":"无","idfa":"sdk端数据",)"
              R"("device_id":"sdk端数据","ad_name":"开始关卡 id:101","level":null}})");
    EXPECT_EQ(outbox[1].args[0],
              R"({"keyEvent":"max_level","keyParams":{"role_id":null,"role_name":null,"idfa":null,)"
              R"("device_id":null,"ad_name":null,"level":"102"}})");
    // The game's own senders reach the manager through the tracking interface.
    Game::Tracking::Send("ok_hangup", "挂机成功");
    EXPECT_EQ(Events().back(), "ok_hangup");
}

TEST_F(AdvertFixture, TheJournalCarriesOneRandomInstallIdKeptInTheSettings) {
    Ads().ToSendEvent("view_shop", "商店界面曝光");
    Play(AdKey::free_gold);
    h.RunSeconds(3.0);
    std::ifstream in(h.DataDir() / "logs" / "host.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(nlohmann::json::parse(l));
    // The shop event and the advert's click, load and completion make at least four lines.
    ASSERT_GE(lines.size(), 4u);
    const std::string id = h.GetEngine().GetSettings().GetString(engine::InstallId::kSettingsKey);
    EXPECT_TRUE(engine::InstallId::IsValid(id)) << id;
    for (const nlohmann::json& line : lines) {
        EXPECT_EQ(line["install"], id);
        // The tracking message itself knows nothing of it.
        EXPECT_EQ(line["args"][0].get<std::string>().find(id), std::string::npos);
    }
    // A second Settings object reads the stored file, so this shows that the id reached the disk
    // and is not just held in memory.
    engine::Settings stored(h.DataDir());
    stored.Load();
    EXPECT_EQ(stored.GetString(engine::InstallId::kSettingsKey), id) << "saved when made";
}

TEST_F(AdvertFixture, WhileItLivesTheManagerIsTheAdvertServiceAndTheTrackingSink) {
    AdMgr& ads = Ads();
    EXPECT_EQ(Game::AdvertService::Current(), &ads);
    EXPECT_EQ(Game::TrackingSink::Current(), &ads);
    Play(AdKey::reward_double);
    // The load takes 0.5 s and the show 1 s, so the reward comes at 1.5 s and its answer is due at
    // 2.0 s; 1.8 s falls between the two.
    h.RunSeconds(1.8);  // the reward is earned, its answer still on the manager's timer
    engine::SceneObject::Destroy(ads.GetObject());
    // Runs past the 2.0 s mark, where the pending answer would have fired had the timer outlived
    // the manager.
    h.RunSeconds(2.0);
    EXPECT_EQ(Game::AdvertService::Current(), nullptr);
    EXPECT_EQ(Game::TrackingSink::Current(), nullptr);
    EXPECT_TRUE(answers.empty()) << "a destroyed manager answers nothing";
}

}  // namespace
}  // namespace services_test
