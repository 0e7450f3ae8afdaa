/*
 * Checks the choice between paying with an ad ticket and watching an advert, on the real interface
 * stack. The offering panel asks through PlayAdOrExchange(); depending on the tutorial, the key,
 * the exchange flag and whether an advert manager exists, the request is granted at once, opens
 * the exchange panel, goes straight to the advert or is refused. StartUser() has to come before
 * Offer(), because it creates the profile and injects the offering panel. Ads() brings the manager
 * into being, so a test that wants adverts calls it before the offer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdvertFixture.h"
#include "app/GameServices.h"
#include "core/GlobalEnum.h"
#include "core/adapt/AdaptComponents.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "ui/framework/AdvertService.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIBasePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIMgrView.h"
#include "ui/tutorial/GuideMgr.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetComponents.h"
#include "world/GameWorld.h"
#include "world/PoolMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace services_test {
namespace {

using engine::AdOutcome;
using Game::AdKey;
using Game::ExChangePanel;

// Id of the tip shown when a ticket is wanted and none is left.
constexpr int kNotEnoughText = 10380;

// A screen that offers adverts; it never opens, it only asks.
class OfferingPanel : public Game::UIBasePanel {};

// The whole interface stack over the shipped data: the UI manager with its view, a profile that has
// finished the tutorial and holds `tickets` ad tickets, and the advert manager.
class ExchangeFixture : public AdvertFixture {
  protected:
    ExchangeFixture() {
        // The component types must be registered before UIMgrView is instantiated below, because
        // its template is built from them.
        engine::ComponentRegistry& r = h.GetEngine().Registry();
        Game::RegisterFrameworkComponents(r);
        Game::RegisterWidgetComponents(r);
        r.Register<Game::AdaptUICanvas>("AdaptUICanvas");
        world = std::make_unique<Game::GameWorld>();
        Game::App::StartGameWorld(*world);
        Injection::Context& ctx = world->Context();
        ctx.Get<Game::TableManager>()->Init();
        ctx.Get<Game::PoolMgr>()->CreatePool(Game::GlobalEnum::PoolType::UIEntity,
                                             Game::PoolInitParam{1, 2, 2, true, 15.f});
        ui = ctx.Get<Game::UIManager>();
        if (engine::SceneObject* root = engine::Instantiate("UIMgrView"))
            if (auto* view = root->GetComponent<Game::UIMgrView>())
                ui->Mediate(view);
        // The language is shared by the whole process, so the old one is remembered here and put
        // back by the destructor. English is set because one test compares the panel's text word
        // for word.
        before_ = Game::LanguageMgr::NowType();
        Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::EN);
        tips_ = Game::EventManager::TipEvent.Subscribe([this](const std::string& t) { tips.push_back(t); });
    }
    ~ExchangeFixture() override {
        // The tip handler writes into this fixture, so it goes first. The world is disposed and
        // one more frame runs while the object still exists, so that the engine can finish the
        // clean-up before the world is freed.
        tips_.Release();
        Game::LanguageMgr::ChangeType(before_);
        world->Dispose();
        h.RunFrames(1);
        world.reset();
    }

    // The profile: the tutorial map without the tutorial finished waives every advert.
    Game::UserModel& StartUser(int tickets, bool inTutorial = false) {
        Injection::Context& ctx = world->Context();
        // The order matters: the model is installed in the context and injected before Init()
        // fills it, and the offering panel is injected last, when the context already holds this
        // profile.
        user = world->Create<Game::UserModel>();
        ctx.Install(user);
        Injection::Injector(ctx).Inject(user);
        Game::UserInfo info;
        info.AdTicket = tickets;
        info.MapId = inTutorial ? Game::GameConfig::GameGuideMapId : Game::GameConfig::GameGuideMapId + 1;
        info.FinishGuide = !inTutorial;
        user->Init(info, nullptr);
        if (auto* guide = ctx.TryGet<Game::GuideMgr>())
            guide->SetTutorialRuns(true);
        world->GetInjector()->Inject(&offering);
        offering.SetPanelName("OfferingPanel");
        return *user;
    }
    void Offer(AdKey key, bool canExchange) { offering.PlayAdOrExchange(key, Recorder(), canExchange); }

    void Frames(int n) {
        // The engine and the world are stepped together here. Running frames on the engine alone
        // would leave the world without its Update(), so tests with panels wait through Frames()
        // or Seconds().
        for (int i = 0; i < n; ++i) {
            h.RunFrames(1);
            world->Update();
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives 6.5 and so 6 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    ExChangePanel* Panel() { return ui->GetPanel<ExChangePanel>(); }
    bool PanelOpen() { return ui->IsOpen(Panel()); }
    Game::ExChangePanelView* View() { return Panel() ? Panel()->View() : nullptr; }
    // Takes the button as a pointer to the view's getter, so the view is looked up at the moment
    // of the press. A failed ASSERT in here leaves only this helper and the calling test goes on.
    void Press(Game::UIButton* (Game::ExChangePanelView::*button)() const) {
        ASSERT_NE(View(), nullptr);
        Game::UIButton* b = (View()->*button)();
        ASSERT_NE(b, nullptr);
        b->Press();
    }
    size_t AdvertsLoaded() const { return LoadedUnits().size(); }

    std::unique_ptr<Game::GameWorld> world;
    Game::UIManager* ui = nullptr;
    Game::UserModel* user = nullptr;
    OfferingPanel offering;
    std::vector<std::string> tips;

  private:
    Game::LanguageMgr::LanguageType before_{};
    Game::EventHandle tips_;
};

TEST_F(ExchangeFixture, DuringTheTutorialEveryOfferSucceedsAtOnceAndSpendsNothing) {
    // The manager is there, so the absence of an advert below is due to the tutorial and not to a
    // missing service.
    Ads();
    StartUser(2, true);
    Offer(AdKey::reward_double, true);
    EXPECT_EQ(Granted(), (std::vector<bool>{true})) << "before any frame";
    Seconds(3.0);
    EXPECT_EQ(Granted(), (std::vector<bool>{true}));
    EXPECT_EQ(user->AdTicket(), 2);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(AdvertsLoaded(), 0u);
    EXPECT_TRUE(Host().Bridge().Outbox().empty()) << "no advert, no tracking";
}

TEST_F(ExchangeFixture, YesSpendsOneTicketAndGrantsOnceTheOfferHasClosed) {
    Ads();
    StartUser(2);
    Offer(AdKey::spell_roll, true);
    Seconds(1.0);
    ASSERT_TRUE(PanelOpen());
    ASSERT_NE(View()->Count(), nullptr);
    EXPECT_EQ(View()->Count()->text, "You have: 2");
    // Raises the tickets from 2 to 3 while the panel is open. The first press then brings them
    // back to 2, and the second must leave them there.
    user->ChangeAdTicket(1);
    EXPECT_EQ(View()->Count()->text, "You have: 3") << "the count follows the profile";

    Press(&Game::ExChangePanelView::YesBtn);
    Press(&Game::ExChangePanelView::YesBtn);  // a second press in the same frame spends nothing more
    EXPECT_EQ(user->AdTicket(), 2);
    EXPECT_TRUE(answers.empty()) << "granted once closed";
    Seconds(1.0);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Granted(), (std::vector<bool>{true}));
    EXPECT_EQ(AdvertsLoaded(), 0u);
    EXPECT_TRUE(tips.empty());
}

TEST_F(ExchangeFixture, YesWithoutATicketSaysSoAndTheOfferStays) {
    Ads();
    StartUser(0);
    Offer(AdKey::gift_reset, true);
    Seconds(1.0);
    ASSERT_TRUE(PanelOpen());
    Press(&Game::ExChangePanelView::YesBtn);
    Seconds(1.0);
    ASSERT_EQ(tips.size(), 1u);
    // Compared with the language table, not with a fixed sentence, so the shipped wording may
    // change.
    EXPECT_EQ(tips[0], Game::LanguageMgr::GetLanguage(kNotEnoughText));
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(user->AdTicket(), 0);
}

TEST_F(ExchangeFixture, NoClosesTheOfferThenPlaysTheAdvert) {
    Ads();
    StartUser(1);
    Offer(AdKey::reborn, true);
    Seconds(1.0);
    Press(&Game::ExChangePanelView::NoBtn);
    // Six frames are too few for the panel to finish closing, so a load seen here would mean that
    // the advert did not wait for it.
    Seconds(0.1);
    EXPECT_EQ(AdvertsLoaded(), 0u) << "not while the offer is still closing";
    // Covers the rest of the closing and the advert's 2.0 s: 0.5 s to load, 1 s on show and 0.5 s
    // until the answer.
    Seconds(4.0);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(AdvertsLoaded(), 1u);
    EXPECT_EQ(Granted(), (std::vector<bool>{true}));
    EXPECT_EQ(user->AdTicket(), 1);
}

TEST_F(ExchangeFixture, CloseOnlyClosesAndTheOfferIsNeverAnswered) {
    Ads();
    StartUser(1);
    Offer(AdKey::free_gold, true);
    Seconds(1.0);
    Press(&Game::ExChangePanelView::CloseBtn);
    // Long enough for a whole advert and its answer, so an advert started by mistake would show up
    // below.
    Seconds(5.0);
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(AdvertsLoaded(), 0u);
    EXPECT_EQ(user->AdTicket(), 1);
}

TEST_F(ExchangeFixture, TheHangUpHireNeverOffersATicket) {
    Ads();
    StartUser(3);
    // Tickets are at hand and the exchange is allowed, so it is the key alone that sends this
    // offer straight to the advert.
    Offer(AdKey::afk_reward, true);
    Seconds(3.0);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(AdvertsLoaded(), 1u);
    EXPECT_EQ(Granted(), (std::vector<bool>{true}));
    EXPECT_EQ(user->AdTicket(), 3);
}

TEST_F(ExchangeFixture, WithoutTheAdvertManagerAnOfferIsRefusedAtOnce) {
    // Makes sure that no manager is left over from an earlier test. The offer must still be
    // answered, with false and before any frame runs, so that the caller is not left waiting.
    ASSERT_EQ(Game::AdvertService::Current(), nullptr);
    StartUser(0);
    Offer(AdKey::spell_all, false);
    EXPECT_EQ(Granted(), (std::vector<bool>{false}));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "advert service is not available; advert spell_all"));
}

TEST_F(ExchangeFixture, AnAdvertThatNeverArrivesGrantsNothingAndTheCoverLiftsAtTheTimeOut) {
    for (AdOutcome outcome : {AdOutcome::NoFill, AdOutcome::NotReady}) {
        SCOPED_TRACE(engine::AdOutcomeName(outcome));
        Provider().Queue(outcome);
        // One profile serves both rounds; it is made in the first and reused in the second.
        if (!user)
            StartUser(0);
        Ads();
        Offer(AdKey::wp_add, false);
        Frames(1);
        EXPECT_TRUE(ui->WaitShown());
        // Stops just short of the time-out, where the cover must still be up. The 0.4 s that
        // follow carry the clock about 0.2 s past it, where both the cover and the input block
        // must be gone.
        Seconds(Game::UIManager::waitTime - 0.2);
        EXPECT_TRUE(ui->WaitShown()) << "still waiting";
        Seconds(0.4);
        EXPECT_FALSE(ui->WaitShown());
        EXPECT_FALSE(ui->InputBlocked());
        EXPECT_TRUE(answers.empty());
    }
}

}  // namespace
}  // namespace services_test
