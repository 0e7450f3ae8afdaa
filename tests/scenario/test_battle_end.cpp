#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "core/events/EventManager.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedAdProvider.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GameOverPanelView.h"
#include "ui/framework/AdKey.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/ExChangePanelView.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"

namespace {

// A defeat on the real data, with the real advert manager and the scripted host.
class BattleEnd : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        tips_ = Game::EventManager::TipEvent.Subscribe([this](const std::string& t) { tips.push_back(t); });
    }
    void TearDown() override {
        tips_.Release();
        GameFixture::TearDown();
    }

    Game::UIManager* Ui() { return World()->Context().TryGet<Game::UIManager>(); }
    Game::UserModel* User() { return World()->Context().TryGet<Game::UserModel>(); }
    engine::Host& Host() { return h.GetEngine().GetHost(); }
    Game::GameOverPanel* Over() { return Ui()->GetPanel<Game::GameOverPanel>(); }
    bool OverOpen() { return Over() && Ui()->IsOpen(Over()) && !Over()->Opening(); }

    // Into the battle with `tickets` ad tickets, and the host's messages so far forgotten.
    void Enter(int tickets) {
        EnterBattle();
        Game::UserModel* user = User();
        user->ChangeAdTicket(tickets - user->AdTicket());
        Host().Bridge().ClearOutbox();
    }
    // The hero falls; the result screen opens.
    void Die() {
        Stage()->CurPlayerModel()->SetHp(0);
        for (int i = 0; i < 120 && !OverOpen(); ++i)
            h.RunFrames(1);
        ASSERT_TRUE(OverOpen()) << "no result screen after the hero fell";
    }
    void PressRevive() { Over()->View()->AdRelifeBtn()->Press(); }
    // The "gameCallback" messages sent since Enter, as texts.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const auto& call : Host().Bridge().Outbox())
            if (call.method == "gameCallback" && !call.args.empty())
                out.push_back(call.args.front());
        return out;
    }
    int MessagesNaming(const std::string& part) {
        const auto all = Messages();
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](const std::string& m) { return m.find(part) != m.npos; }));
    }
    bool HeroAlive() { return !Stage()->CurPlayerModel()->IsDie() && !Stage()->GameOver(); }

    void PayDefeat(bool doubled, int expectedCoins) {
        Enter(0);
        Stage()->CurPlayerModel()->Change(0, 0, 0.f, 0, 0, 0, 0, 140);
        const int before = User()->ReleaseCoin();
        Die();
        Game::GameOverPanelView* v = Over()->View();
        Game::UIButton* button = doubled ? v->FailDoubleBtn() : v->FailBackToMainBtn();
        // Pressed twice, as an impatient thumb would: the battle pays once.
        states.clear();
        button->Press();
        button->Press();
        // The way home restarts the game; the new world reads the saved profile.
        ASSERT_GE(RunUntilState("GamePlayState"), 0);
        EXPECT_EQ(std::count(states.begin(), states.end(), "GameUnloadState"), 1);
        EXPECT_EQ(h.log.Count("battle rewards paid"), 1);
        EXPECT_EQ(h.log.Count(std::string("battle rewards paid") + (doubled ? " (doubled)" : "") + ": Coin " +
                              std::to_string(expectedCoins)),
                  1);
        EXPECT_EQ(User()->ReleaseCoin(), before + expectedCoins);
    }

    std::vector<std::string> tips;

  private:
    Game::EventHandle tips_;
};

TEST_F(BattleEnd, TwoRevivesByWatchedAdvertsThenTheThirdIsRefusedWithItsTip) {
    Enter(0);
    // The first revive plays before the host has sent its advert units, the second after.
    const std::string unconfigured = "none", configured = "reborn";
    for (const std::string& adName : {unconfigured, configured}) {
        SCOPED_TRACE("ad_name " + adName);
        const int revive = Over() ? Over()->CurReLifeCount() + 1 : 1;
        if (adName == configured) {
            nlohmann::json units = nlohmann::json::object();
            for (int k = 1; k < Game::kAdKeyCount; ++k)
                units[std::string(Game::AdKeyName(static_cast<Game::AdKey>(k)))] =
                    "unit-" + std::to_string(k);
            ASSERT_TRUE(Host().Callbacks().Post("VoskSdkMgr", "OnSDKAdConfigCallback", units.dump()));
            h.RunFrames(1);
        }
        Host().Bridge().ClearOutbox();
        Die();
        PressRevive();
        Seconds(3.0);  // load, show, the reward's delay
        EXPECT_TRUE(HeroAlive());
        EXPECT_FALSE(Ui()->IsOpen(Over()));
        EXPECT_EQ(Over()->CurReLifeCount(), revive);
        // The first message of a revive advert, exactly as the host expects it.
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(
            Messages().front(),
            R"({"keyEvent":"click_ad","keyParams":{"role_id":"","role_name":"","idfa":"","device_id":"",)"
            R"("ad_name":")" +
                adName + R"(","level":null}})");
    }
    Host().Bridge().ClearOutbox();
    Die();
    PressRevive();
    Seconds(3.0);
    EXPECT_EQ(MessagesNaming("\"click_ad\""), 0) << "no third advert is asked for";
    EXPECT_FALSE(HeroAlive());
    EXPECT_TRUE(OverOpen());
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), Game::LanguageMgr::GetLanguage(10323));
}

TEST_F(BattleEnd, AReviveByTicketSpendsItAndAsksTheHostForNothing) {
    Enter(1);
    Die();
    PressRevive();
    Seconds(0.6);
    auto* exchange = Ui()->GetPanel<Game::ExChangePanel>();
    ASSERT_TRUE(exchange && Ui()->IsOpen(exchange));
    exchange->View()->YesBtn()->Press();
    Seconds(1.0);
    EXPECT_TRUE(HeroAlive());
    EXPECT_EQ(User()->AdTicket(), 0);
    EXPECT_EQ(Over()->CurReLifeCount(), 1);
    EXPECT_EQ(MessagesNaming("reborn"), 0);
}

TEST_F(BattleEnd, AnAdvertNotWatchedToTheEndRevivesNothingAndKeepsTheRevive) {
    Enter(0);
    struct Case {
        engine::AdOutcome outcome;
        double wait;  // a fill that never comes only ends with the waiting cover
    };
    for (const Case& c : {Case{engine::AdOutcome::Skipped, 3.0}, Case{engine::AdOutcome::NoFill, 16.0}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        Host().ScriptedAdverts()->Queue(c.outcome);
        Die();
        PressRevive();
        Seconds(c.wait);
        EXPECT_FALSE(HeroAlive());
        EXPECT_TRUE(OverOpen());
        EXPECT_EQ(Over()->CurReLifeCount(), 0);
        EXPECT_FALSE(Over()->Paid());
    }
    // The screen still answers: the next advert, watched, revives.
    PressRevive();
    Seconds(3.0);
    EXPECT_TRUE(HeroAlive());
    EXPECT_EQ(Over()->CurReLifeCount(), 1);
}

// Stage 101 pays 30 coins for a defeat; with 140 picked up that is 170, doubled 340.
TEST_F(BattleEnd, ADefeatPaysTheStageCoinsAndThePickedUpOnesOnceAndSavesThem) {
    PayDefeat(false, 170);
}

TEST_F(BattleEnd, ADefeatDoubledAfterAnAdvertPaysTwiceTheCoins) {
    PayDefeat(true, 340);
}

}  // namespace
