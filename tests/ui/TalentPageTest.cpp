/*
 * Exercises the talent page through its buttons with the real talent manager, user model, UI
 * manager and audio, over a scratch copy of the content. Only the edges are replaced: adverts go
 * to a fake that answers on command, while tips and shop requests are recorded in lists. Clicks
 * pass from the page to the talent manager, or first through the ticket offer to an advert, and
 * the tests compare coins, levels, locks and marks afterwards. The fixture builds the world in its
 * constructor, opens the host panel and builds the page in SetUp, and disposes of the page before
 * the world goes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/GameServices.h"
#include "core/GameConfig.h"
#include "core/GlobalEnum.h"
#include "core/Timer.h"
#include "core/adapt/AdaptComponents.h"
#include "core/events/EventManager.h"
#include "core/events/IRelease.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"
#include "progression/LanguageMgr.h"
#include "progression/TalentMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/GameInitTable.h"
#include "ui/framework/AdvertService.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/ExChangePanelView.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIBasePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIMgrView.h"
#include "ui/home/TalentItem.h"
#include "ui/home/TalentPage.h"
#include "ui/home/TalentPanelView.h"
#include "ui/home/TalentUIComponents.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetComponents.h"
#include "world/AudioMgr.h"
#include "world/GameWorld.h"
#include "world/PoolMgr.h"

namespace talent_page_test {

namespace fs = std::filesystem;
using Game::AdKey;

// Stands in for the main page: the panel the page hangs under and plays its
// adverts through.
class HostPanel : public Game::UIBasePanel {};

// Answers every advert as the test says: at once (earned or not), or held until
// Answer.
class FakeAdverts : public Game::AdvertService {
  public:
    // The callback is queued even when an answer is ready, so immediate and held adverts both
    // finish through Answer.
    void PlayAd(AdKey key, std::function<void(bool)> callback) override {
        asked.push_back(key);
        pending.push_back(std::move(callback));
        if (answer)
            Answer(*answer);
    }
    // The queue is moved out before the calls, so a callback that asks for another advert adds to
    // a fresh list and not to the one being walked.
    void Answer(bool earned) {
        auto list = std::move(pending);
        pending.clear();
        for (auto& cb : list)
            cb(earned);
    }
    // True means watched to the end, false means skipped, and no value holds the callback until
    // Answer is called.
    std::optional<bool> answer = true;
    // Grows over the whole test, so later checks count the earlier requests too.
    std::vector<AdKey> asked;
    std::vector<std::function<void(bool)>> pending;
};

constexpr int kMight = 20001;      // first by order, unlocked, five levels from 80 coins
constexpr int kMultishot = 20009;  // starts locked, one level

// A world over a scratch copy of the shipped tables, sounds and templates, with
// a new profile (no coins, no tickets, tutorial done), the real talent manager,
// the host panel open and the talent page built under it. Tips and shop
// requests are recorded.
class TalentPageTest : public ::testing::Test {
  protected:
    // Static, like MakeContent, because both run in the constructor's initialiser list while the
    // fixture is still being built.
    static engine::testing::HeadlessOptions Options(const fs::path& dir) {
        engine::testing::HeadlessOptions o;
        o.contentDir = dir;
        return o;
    }
    // Copies only the folders and templates these tests load. The process id and the counter keep
    // folders apart between parallel runs and between tests in one process. Having a copy is what
    // lets a test delete a template.
    static fs::path MakeContent() {
        static int counter = 0;
        const fs::path src = EMBERWAKE_SOURCE_CONTENT_DIR;
        const fs::path dir = fs::temp_directory_path() / ("emberwake-talent-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(counter++));
        fs::create_directories(dir / "prefabs");
        for (const char* folder : {"Jsons", "audio", "ui"})
            fs::copy(src / folder, dir / folder, fs::copy_options::recursive);
        for (const char* prefab : {"UIMgrView.json", "ExChangePanel.json", "TalentPanelView.json"})
            fs::copy_file(src / "prefabs" / prefab, dir / "prefabs" / prefab);
        // The host's template is written here: a canvas stretched over its whole parent with a
        // plain view, enough for the page to hang under. The temporary stream closes at the end of
        // the statement, so the file is complete before anything reads it.
        std::ofstream(dir / "prefabs" / "HostPanel.json") << R"({"name": "HostPanel", "root": {
            "name": "HostPanel", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
              {"type": "Canvas"}, {"type": "UIViewBase"}]}})";
        return dir;
    }

    // The order of the steps counts: components are registered before a template is instantiated,
    // the tables are loaded before the user model takes its starting row from them, and the user
    // model is installed and filled before the talent manager is created.
    TalentPageTest() : content_(MakeContent()), h(Options(content_)) {
        engine::ComponentRegistry& r = h.GetEngine().Registry();
        Game::RegisterFrameworkComponents(r);
        Game::RegisterWidgetComponents(r);
        Game::RegisterTalentUIComponents(r);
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
        user = world->Create<Game::UserModel>();
        ctx.Install(user);
        world->GetInjector()->Inject(user);
        // Only these three fields are set, so the coins and tickets a test needs are added by the
        // test itself.
        Game::UserInfo info;
        info.MapId = 101;
        info.FinishGuide = true;
        info.AudioState = true;
        user->Init(info, ctx.Get<Game::TableManager>()->GetTableById<Game::GameInitTable>(
                             Game::GameConfig::GameInitId));
        // Not installed in the context here; the page receives it through Deps.
        talents = world->Create<Game::TalentMgr>();
        audio = ctx.Get<Game::AudioMgr>();
    }
    // The fake adverts and English are in place before the page is built, so nothing is built in
    // another language and no request goes past the fake.
    void SetUp() override {
        Game::AdvertService::Install(&ads);
        Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::EN);
        tips_ = Game::EventManager::TipEvent.Subscribe([this](const std::string& t) { tips.push_back(t); });
        auto param = std::make_shared<Game::PanelParamBase>();
        param->SetContext(&world->Context());
        ui->OpenPanel<HostPanel>(param);
        // Gives the host panel time to open, as its view is the parent of the page.
        Seconds(1.0);
        host = ui->GetPanel<HostPanel>();
        ASSERT_TRUE(host && host->View());
        ASSERT_TRUE(page.Build(host->View()->GetObject().GetTransform(), Deps()));
    }
    // The page goes first, while its host, timer and managers still exist. The tip subscription
    // captures this fixture and must be released before the fixture ends.
    void TearDown() override {
        page.Dispose();
        tips_.Release();
        Game::AdvertService::Uninstall(&ads);
        Game::LanguageMgr::ChangeType(before_);
    }
    // One frame runs between disposing of the world and freeing it, with the engine still alive.
    // The folder is removed last, and the error code keeps the destructor from throwing.
    ~TalentPageTest() override {
        world->Dispose();
        h.RunFrames(1);
        world.reset();
        std::error_code ec;
        fs::remove_all(content_, ec);
    }

    // The shop callback only records the page number, so a test sees the request without a shop
    // being opened.
    Game::TalentPage::Deps Deps() {
        Injection::Context& ctx = world->Context();
        return {.owner = host,
                .talentMgr = talents,
                .userModel = user,
                .audioMgr = audio,
                .timer = ctx.Get<Game::Core::Timer>(),
                .showShopPage = [this](int p) { shopPages.push_back(p); }};
    }
    // The world was made by hand and is updated only here, once after each engine frame. Calling
    // h.RunFrames alone would leave the world's own work standing still.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.RunFrames(1);
            world->Update();
        }
    }
    // Counts 60 frames to the second and adds a half to round to the nearest: 0.05 becomes 3
    // frames and 0.8 becomes 48.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Gives the manager's own entry by reference, so a level set through it is what the page sees
    // next.
    Game::TalentItemInfo& Entry(int id) {
        Game::TalentItemInfo* info = talents->GetTalentItemInfo(id);
        EXPECT_NE(info, nullptr) << id;
        return *info;
    }
    // Finds an item by talent id and not by position; null when no item carries the id.
    Game::TalentItem* ItemOf(int id) {
        for (Game::TalentItem* item : page.View()->Items())
            if (item->Id() == id)
                return item;
        return nullptr;
    }
    void ClickItem(int id) {
        Game::TalentItem* item = ItemOf(id);
        ASSERT_NE(item, nullptr) << id;
        item->Button()->Press();
        Frames(1);
    }
    // Acts on whichever talent is selected at the time.
    void LevelUp() {
        page.View()->LevelUpBtn()->Press();
        Frames(1);
    }
    // The ticket offer opened for an advert: watch the advert instead.
    void WatchAdvertOnOffer() {
        Seconds(0.8);  // the offer opens
        auto* offer = ui->GetPanel<Game::ExChangePanel>();
        ASSERT_TRUE(offer && ui->IsOpen(offer)) << "the ticket offer comes first";
        // Refusing the ticket leads on to the advert. The wait after it covers the closing of the
        // offer and whatever the answer triggers.
        offer->View()->NoBtn()->Press();
        Seconds(0.8);
    }
    // Tips arrive as finished text, so the expected one is read from the same language table by
    // its row id.
    static std::string Text(int id) { return Game::LanguageMgr::GetLanguage(id); }
    // Tests compare this count before and after a press.
    size_t LevelUpSounds() const {
        return audio->Instances(std::to_string(Game::GameConfig::TalentUpSoundEffect)).size();
    }

    // Must stay declared above h: members are initialised in this order, and the engine is built
    // from this path.
    fs::path content_;
    engine::testing::Headless h;
    std::unique_ptr<Game::GameWorld> world;
    Game::UIManager* ui = nullptr;
    Game::UserModel* user = nullptr;
    Game::TalentMgr* talents = nullptr;
    Game::AudioMgr* audio = nullptr;
    HostPanel* host = nullptr;
    FakeAdverts ads;
    Game::TalentPage page;
    std::vector<std::string> tips;
    std::vector<int> shopPages;

  private:
    // Taken while the fixture is being built, before SetUp switches to English.
    Game::LanguageMgr::LanguageType before_ = Game::LanguageMgr::NowType();
    Game::EventHandle tips_;
};

TEST_F(TalentPageTest, ThePageDrawsEveryOfferedTalentAndStartsOnTheSelectedOne) {
    const auto& infos = talents->TalentData().TalentItemInfos;
    ASSERT_FALSE(infos.empty());
    size_t shown = 0;
    // Visible items are counted, not the size of the list, so hidden spare items would not disturb
    // the result.
    for (Game::TalentItem* item : page.View()->Items())
        shown += item->GetObject().ActiveInHierarchy();
    EXPECT_EQ(shown, infos.size());
    EXPECT_EQ(page.CurSelectId(), kMight);
    EXPECT_TRUE(ItemOf(kMight)->SelectFrame()->ActiveInHierarchy());
    EXPECT_TRUE(ItemOf(kMultishot)->LockMark()->ActiveInHierarchy());
}

TEST_F(TalentPageTest, TheLevelUpButtonSaysWhyItBuysNothingOrBuysWithTheSoundATenthLater) {
    // Coins and atTop are the inputs; tip, toShop and bought are the outcome of one press.
    struct Case {
        const char* name;
        int coins;
        bool atTop;
        int tip;  // 0: none
        bool toShop;
        bool bought;
    };
    // The first level costs 80, so 79 is one coin short and 80 is the exact price. Being at the
    // top outranks being poor: with no coins at the top the tip is 10354 and the shop stays
    // closed.
    const std::vector<Case> cases = {
        {"too few coins", 79, false, 10358, true, false},
        {"at the top", 100000, true, 10354, false, false},
        {"at the top and poor: no shop for nothing to buy", 0, true, 10354, false, false},
        {"affordable", 80, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ChangeCoin takes a difference, so the balance is set by adding what is lacking: going
        // from 79 to 100000 adds 99921.
        user->ChangeCoin(c.coins - user->ReleaseCoin(), false);
        // Level -1 means that nothing has been bought yet; the first purchase leads to level 0.
        Entry(kMight).SetCurLevel(c.atTop ? Entry(kMight).MaxLevel : -1);
        talents->SelectInfo(kMight);  // refreshes the price flags, as a coin change would
        // The values to compare with are read after the case is set up, since level and count
        // carry over from the case before.
        const int level = Entry(kMight).CurLevel();
        const int clicks = talents->TalentData().ClickCount;
        const size_t sounds = LevelUpSounds();
        tips.clear();
        shopPages.clear();

        LevelUp();
        EXPECT_EQ(tips, c.tip ? std::vector<std::string>{Text(c.tip)} : std::vector<std::string>{});
        EXPECT_EQ(shopPages, c.toShop ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(Entry(kMight).CurLevel(), c.bought ? level + 1 : level);
        EXPECT_EQ(talents->TalentData().ClickCount, c.bought ? clicks + 1 : clicks);
        EXPECT_EQ(user->ReleaseCoin(), c.bought ? 0 : c.coins);
        // LevelUp ran one frame, and the next wait adds three, about 0.07 seconds in all, still
        // short of the tenth. Six more frames bring it to about 0.17, past the delay, so a
        // purchase has sounded exactly once.
        EXPECT_EQ(LevelUpSounds(), sounds) << "the sound waits";
        Seconds(0.05);
        EXPECT_EQ(LevelUpSounds(), sounds);
        Seconds(0.1);
        EXPECT_EQ(LevelUpSounds(), sounds + (c.bought ? 1 : 0));
    }
}

TEST_F(TalentPageTest, ALockedTalentOpensOnACompletedAdvertOnlyAndCannotBeLevelledBefore) {
    // There are coins enough for any single step here, so only the lock can be what stops the
    // purchase.
    user->ChangeCoin(100000, false);
    // Selecting through the manager goes round the page's click handling, which would offer an
    // advert for a locked talent.
    talents->SelectInfo(kMultishot);  // shown, not bought: the button leaves a locked talent alone
    LevelUp();
    EXPECT_EQ(Entry(kMultishot).CurLevel(), -1);
    EXPECT_TRUE(tips.empty());
    // Goes back to the open talent, so that a skipped advert can be seen to leave the selection
    // alone.
    talents->SelectInfo(kMight);

    ads.answer = false;
    ClickItem(kMultishot);
    WatchAdvertOnOffer();
    EXPECT_EQ(ads.asked, std::vector<AdKey>{AdKey::gift_upgrade});
    EXPECT_TRUE(Entry(kMultishot).IsLock) << "a skipped advert unlocks nothing";
    EXPECT_EQ(page.CurSelectId(), kMight);

    ads.answer = true;
    ClickItem(kMultishot);
    WatchAdvertOnOffer();
    EXPECT_FALSE(Entry(kMultishot).IsLock);
    EXPECT_TRUE(Entry(kMultishot).Selected);
    EXPECT_EQ(page.CurSelectId(), kMultishot);
    EXPECT_FALSE(ItemOf(kMultishot)->LockMark()->ActiveInHierarchy());
    EXPECT_TRUE(ItemOf(kMultishot)->SelectFrame()->ActiveInHierarchy());

    LevelUp();
    // The same button that did nothing while the talent was locked now buys its first level.
    EXPECT_EQ(Entry(kMultishot).CurLevel(), 0);
    ClickItem(kMight);  // unlocked: selected at once, no advert
    EXPECT_EQ(page.CurSelectId(), kMight);
    // The two requests are the skipped and the completed one; choosing an unlocked talent added
    // none.
    EXPECT_EQ(ads.asked.size(), 2u);
}

TEST_F(TalentPageTest, AnAdTicketUnlocksInsteadOfTheAdvert) {
    // Puts one ticket in the profile, so that accepting the offer can pay with it.
    user->ChangeAdTicket(1);
    ClickItem(kMultishot);
    auto* offer = ui->GetPanel<Game::ExChangePanel>();
    ASSERT_TRUE(offer && ui->IsOpen(offer));
    // Accepting spends the ticket, 1 to 0, and unlocks without any request reaching the fake.
    offer->View()->YesBtn()->Press();
    Seconds(0.8);
    EXPECT_TRUE(ads.asked.empty());
    EXPECT_EQ(user->AdTicket(), 0);
    EXPECT_FALSE(Entry(kMultishot).IsLock);
}

TEST_F(TalentPageTest, AResetAfterItsAdvertRefundsEveryCoinAndASkippedOneKeepsTheLevels) {
    user->ChangeCoin(1000, false);
    // Two purchases take the level from -1 to 0 and then to 1.
    LevelUp();
    LevelUp();
    ASSERT_EQ(Entry(kMight).CurLevel(), 1);
    // Kept to show that a skipped advert refunds nothing. The check below makes sure coins were
    // really spent, or the refund would prove nothing.
    const int left = user->ReleaseCoin();
    ASSERT_LT(left, 1000);

    ads.answer = false;
    page.View()->ResetBtn()->Press();
    WatchAdvertOnOffer();
    EXPECT_EQ(Entry(kMight).CurLevel(), 1);
    EXPECT_EQ(user->ReleaseCoin(), left);

    ads.answer = true;
    page.View()->ResetBtn()->Press();
    WatchAdvertOnOffer();
    EXPECT_EQ(ads.asked, (std::vector<AdKey>{AdKey::gift_reset, AdKey::gift_reset}));
    EXPECT_EQ(Entry(kMight).CurLevel(), -1);
    // The refund must add up to both prices paid, so the balance is back at exactly 1000.
    EXPECT_EQ(user->ReleaseCoin(), 1000);
    EXPECT_EQ(ItemOf(kMight)->LitPips(), 0) << "the page redraws after the reset";
    EXPECT_EQ(talents->TalentData().ClickCount, 2) << "a reset does not lower the count";
}

TEST_F(TalentPageTest, TheAdvertBadgeShowsOnceTheBoughtLevelsReachTheTalentNumber) {
    user->ChangeCoin(100000, false);
    // The count is set one short of the limit by hand, which saves buying that many levels. The
    // limit itself already counts: with a number of 5, a count of 4 shows the normal label and 5
    // shows the badge.
    talents->TalentData().ClickCount = user->TalentNum() - 1;
    // Selecting makes the page redraw, as changing the count directly does not go through the
    // manager.
    talents->SelectInfo(kMight);
    EXPECT_FALSE(page.View()->AdBadge()->ActiveInHierarchy());
    EXPECT_TRUE(page.View()->NormalLabel()->ActiveInHierarchy());
    LevelUp();
    ASSERT_EQ(talents->TalentData().ClickCount, user->TalentNum());
    EXPECT_TRUE(page.View()->AdBadge()->ActiveInHierarchy());
    EXPECT_FALSE(page.View()->NormalLabel()->ActiveInHierarchy());
    LevelUp();
    EXPECT_EQ(Entry(kMight).CurLevel(), 1) << "buying stays the same behind the badge";
}

TEST_F(TalentPageTest, AnAdvertAnsweredAfterThePageWasTornDownGivesNothing) {
    user->ChangeCoin(1000, false);
    LevelUp();
    // With no answer set the fake holds the callback, so it can be called after the page has gone.
    ads.answer.reset();
    page.View()->ResetBtn()->Press();
    WatchAdvertOnOffer();
    ASSERT_EQ(ads.pending.size(), 1u);
    // TearDown disposes of this page once more, so Dispose has to bear a second call.
    page.Dispose();
    ads.Answer(true);
    // A reset carried out by the late answer would have put the level back to -1.
    EXPECT_EQ(Entry(kMight).CurLevel(), 0);
    talents->SelectInfo(kMight);  // no redraw reaches a disposed page
}

TEST_F(TalentPageTest, WithoutAManagerOrItsTemplateThePageIsNotBuilt) {
    // A second page beside the fixture's own, so the failed builds do not touch the one TearDown
    // disposes of.
    Game::TalentPage other;
    Game::TalentPage::Deps deps = Deps();
    deps.talentMgr = nullptr;
    EXPECT_FALSE(other.Build(host->View()->GetObject().GetTransform(), deps));
    EXPECT_TRUE(h.log.Contains("talent page: no talent manager"));
    EXPECT_EQ(other.View(), nullptr);

    fs::remove(content_ / "prefabs" / "TalentPanelView.json");
    // The template was already loaded when SetUp built its page. Without clearing the cache,
    // deleting the file would not make the build fail.
    h.GetEngine().Registry().Templates().Clear();
    // Deps() supplies the manager again, so this failure can come only from the missing template.
    EXPECT_FALSE(other.Build(host->View()->GetObject().GetTransform(), Deps()));
    EXPECT_TRUE(h.log.Contains("talent page: the prefab TalentPanelView is missing"));
    other.OnLevelUpClick();  // an unbuilt page ignores its controls
    other.OnResetClick();
    EXPECT_TRUE(ads.asked.empty());
}

}  // namespace talent_page_test
