/*
 * These tests drive the hang-up page from outside, calling its click handlers and then reading the
 * panel manager, the hero manager's expedition data and the page's own view. The fixture builds a
 * whole game world on a private content folder, then SetUp builds the page with the advert service
 * replaced and the tips recorded. Time passes only when a test asks for frames, so anything
 * animated has to be waited for. Language and advert service are process-wide, which is why
 * TearDown puts both back. Several tests write the expedition state directly instead of playing
 * through to it.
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
#include "core/adapt/AdaptComponents.h"
#include "core/events/EventManager.h"
#include "core/events/IRelease.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/GameInitTable.h"
#include "ui/framework/AdvertService.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIMgrView.h"
#include "ui/home/HangUpUIComponents.h"
#include "ui/home/HeroItem.h"
#include "ui/home/HeroUIComponents.h"
#include "ui/home/HungUpPage.h"
#include "ui/home/HungUpView.h"
#include "ui/home/SelectAutoHeroPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetComponents.h"
#include "world/GameWorld.h"
#include "world/PoolMgr.h"

namespace hang_up_page_test {

namespace fs = std::filesystem;
using Game::AdKey;
using Game::RoleChoicesMgr;
using Lang = Game::LanguageMgr::LanguageType;

// Answers every advert as the test says: at once (earned or not), or held until Answer.
class FakeAdverts : public Game::AdvertService {
  public:
    // The request is stored before any answer, so an immediate answer and a held one both go
    // through Answer. The key is recorded even if the callback is never run.
    void PlayAd(AdKey key, std::function<void(bool)> callback) override {
        asked.push_back(key);
        pending.push_back(std::move(callback));
        if (answer)
            Answer(*answer);
    }
    // The list is moved out first, because a callback may ask for another advert. That request
    // then lands in the emptied member instead of growing the vector being walked.
    void Answer(bool earned) {
        auto list = std::move(pending);
        pending.clear();
        for (auto& cb : list)
            cb(earned);
    }
    // Empty means hold the request until the test calls Answer; a value answers each request at
    // once with that result.
    std::optional<bool> answer;
    // Keys in the order they were asked for. Answer does not clear them, so the list covers the
    // whole test.
    std::vector<AdKey> asked;
    std::vector<std::function<void(bool)>> pending;
};

// A world over a scratch copy of the shipped tables and the hang-up's templates, with a new profile
// (tutorial done), the real hero manager and the hang-up page built under a plain canvas. Tips are
// recorded; adverts are held until answered.
class HungUpPageTest : public ::testing::Test {
  protected:
    static engine::testing::HeadlessOptions Options(const fs::path& dir) {
        engine::testing::HeadlessOptions o;
        o.contentDir = dir;
        return o;
    }
    // Process id and counter together make the folder name unique, both between test processes
    // running side by side and between fixtures in one process.
    static fs::path MakeContent() {
        static int counter = 0;
        const fs::path src = EMBERWAKE_SOURCE_CONTENT_DIR;
        const fs::path dir = fs::temp_directory_path() / ("emberwake-hangup-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(counter++));
        // This creates the scratch folder itself as well, which the folder copies below need as an
        // existing parent.
        fs::create_directories(dir / "prefabs");
        for (const char* folder : {"Jsons", "audio", "ui"})
            fs::copy(src / folder, dir / folder, fs::copy_options::recursive);
        // Only these templates exist in the scratch folder, so a test that opens another panel has
        // to add its template here.
        for (const char* prefab : {"UIMgrView.json", "ExChangePanel.json", "HungUpView.json", "HeroItem.json",
                                   "SelectAutoHeroPanel.json"})
            fs::copy_file(src / "prefabs" / prefab, dir / "prefabs" / prefab);
        return dir;
    }

    // Members initialise in declaration order, so content_ has to stay declared before h: the
    // engine is given a folder that must already be filled.
    HungUpPageTest() : content_(MakeContent()), h(Options(content_)) {
        // Registration comes before the first Instantiate, since templates name their components
        // by type string.
        engine::ComponentRegistry& r = h.GetEngine().Registry();
        Game::RegisterFrameworkComponents(r);
        Game::RegisterWidgetComponents(r);
        Game::RegisterHeroUIComponents(r);
        Game::RegisterHangUpUIComponents(r);
        r.Register<Game::AdaptUICanvas>("AdaptUICanvas");
        world = std::make_unique<Game::GameWorld>();
        Game::App::StartGameWorld(*world);
        Injection::Context& ctx = world->Context();
        // The tables are loaded here because the profile below is initialised from one of their
        // rows.
        ctx.Get<Game::TableManager>()->Init();
        ctx.Get<Game::PoolMgr>()->CreatePool(Game::GlobalEnum::PoolType::UIEntity,
                                             Game::PoolInitParam{1, 2, 2, true, 15.f});
        ui = ctx.Get<Game::UIManager>();
        // Without a root or view nothing is mediated and the constructor carries on; the failure
        // then shows in the tests that open panels.
        if (engine::SceneObject* root = engine::Instantiate("UIMgrView"))
            if (auto* view = root->GetComponent<Game::UIMgrView>())
                ui->Mediate(view);
        // The profile is installed in the context and injected before Init, and the hero manager
        // is created last, when both tables and profile are ready.
        user = world->Create<Game::UserModel>();
        ctx.Install(user);
        world->GetInjector()->Inject(user);
        Game::UserInfo info;
        info.MapId = 101;
        info.FinishGuide = true;
        info.AudioState = true;
        user->Init(info, ctx.Get<Game::TableManager>()->GetTableById<Game::GameInitTable>(
                             Game::GameConfig::GameInitId));
        roles = world->Create<RoleChoicesMgr>();
    }
    // The language is fixed before the page is built, so the first texts are already English. A
    // failed assertion here makes gtest skip the test body, while TearDown still runs.
    void SetUp() override {
        Game::AdvertService::Install(&ads);
        Game::LanguageMgr::ChangeType(Lang::EN);
        tips_ = Game::EventManager::TipEvent.Subscribe([this](const std::string& t) { tips.push_back(t); });
        root_ = &engine::SceneObject::Create("HangUpHost");
        ASSERT_TRUE(page.Build(root_->GetTransform(), {.roleMgr = roles, .uiMgr = ui, .audioMgr = nullptr}));
    }
    // The page goes first, while the world and managers it was built with are still alive. The
    // fake is uninstalled because it is a member and dies with the fixture, and the tip handler is
    // released because it captures this.
    void TearDown() override {
        page.Dispose();
        tips_.Release();
        Game::AdvertService::Uninstall(&ads);
        Game::LanguageMgr::ChangeType(before_);
    }
    // One engine frame runs between disposing the world and freeing it, so the world object still
    // exists during that frame.
    ~HungUpPageTest() override {
        world->Dispose();
        h.RunFrames(1);
        world.reset();
        // With an error code, remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        fs::remove_all(content_, ec);
    }

    // The engine and the world are stepped separately, so both have to advance in each round.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.RunFrames(1);
            world->Update();
        }
    }
    // Counts sixty frames to a second and rounds to the nearest: 0.5 gives 30.5, cut to 30 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Valid only after a successful Build, since the view pointer is dereferenced unchecked.
    Game::HungUpView& View() { return *page.View(); }
    // The line index is bounds-checked by at, but the child and its Text are not, so the name must
    // exist in the line's template.
    std::string LineText(size_t line, const char* child) {
        return View().RewardItems().at(line)->FindChild(child)->GetComponent<engine::Text>()->text;
    }
    Game::SelectAutoHeroPanel* Choice() { return ui->GetPanel<Game::SelectAutoHeroPanel>(); }
    // The panel pointer is tested first because it is null while the panel has not been created.
    bool ChoiceOpen() { return Choice() && ui->IsOpen(Choice()); }
    // Waits a second so the opening animation is over before a test clicks in the panel. The
    // assertion returns from this helper only, not from the calling test.
    void OpenChoice() {
        page.OnSlotClick();
        Seconds(1.0);
        ASSERT_TRUE(ChoiceOpen());
    }
    // Leaves no owned hero to choose, which is what makes the choice panel offer a hire. Each add
    // must succeed, so the list needs room for all of them.
    void SendEveryOwnedHero() {
        for (const Game::RoleInfo* r : roles->GetUnlockRoles())
            ASSERT_TRUE(roles->AddAutoRole(r->RoleId));
    }
    // Looks the text up in the language current at the call, so it has to be called again after a
    // change.
    static std::string Text(int id) { return Game::LanguageMgr::GetLanguage(id); }

    fs::path content_;
    engine::testing::Headless h;
    std::unique_ptr<Game::GameWorld> world;
    // These three come from the world or its context, and the fixture deletes none of them.
    Game::UIManager* ui = nullptr;
    Game::UserModel* user = nullptr;
    RoleChoicesMgr* roles = nullptr;
    FakeAdverts ads;
    // Destroyed after the destructor body has already freed the world, so its real cleanup is the
    // Dispose in TearDown.
    Game::HungUpPage page;
    std::vector<std::string> tips;

  private:
    engine::SceneObject* root_ = nullptr;
    // Read while the fixture is constructed, before SetUp switches to English, so it holds the
    // language to restore.
    Lang before_ = Game::LanguageMgr::NowType();
    Game::EventHandle tips_;
};

// Each row sets the expedition data by hand, clicks the slot and checks both panel and tips.
// Running and finished refuse with the same tip; a full list refuses silently.
TEST_F(HungUpPageTest, AnEmptySlotOpensTheChoiceOnlyWhileIdleWithRoomLeft) {
    struct Case {
        const char* name;
        int state;
        bool fill;  // every owned hero sent, and then the list topped up to the limit
        int tip;    // 0: none
        bool opens;
    };
    const Case cases[] = {
        {"idle with room", RoleChoicesMgr::AutoIdle, false, 0, true},
        {"running", RoleChoicesMgr::AutoRunning, false, Game::HungUpPage::kRunningText, false},
        {"finished", RoleChoicesMgr::AutoFinished, false, Game::HungUpPage::kRunningText, false},
        {"the list is full", RoleChoicesMgr::AutoIdle, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tips.clear();
        // This walks all heroes, not just the owned ones, and ignores the result, because an add
        // refused at the limit is expected here.
        if (c.fill)
            for (const Game::RoleInfo& r : roles->GetRoleInfos())
                roles->AddAutoRole(r.RoleId);
        // Set after the filling, so the heroes are added while the state is still idle.
        roles->AutoRoleData().AutoState = c.state;
        page.OnSlotClick();
        Seconds(1.0);
        EXPECT_EQ(ChoiceOpen(), c.opens);
        if (c.tip)
            EXPECT_EQ(tips, std::vector<std::string>{Text(c.tip)});
        else
            EXPECT_TRUE(tips.empty());
        // An open panel is closed and given time to finish, otherwise the next row would find it
        // open and pass or fail for the wrong reason.
        if (ChoiceOpen()) {
            Choice()->OnCloseClick();
            Seconds(1.0);
        }
        // Clears the sent heroes and the state together, so the full list does not leak into later
        // rows.
        roles->AutoRoleData() = {};
    }
}

// No frame runs between the language change and the checks, so the page has to rewrite its texts
// during the change itself.
TEST_F(HungUpPageTest, TheRewardLinesAndTheCountFollowTheLanguage) {
    SendEveryOwnedHero();
    const auto rewards = roles->GetAutoReward();
    ASSERT_FALSE(rewards.empty());
    const size_t sent = roles->AutoRoleData().AutoRoleInfos.size();
    EXPECT_EQ(LineText(0, "ItemDes"), Text(rewards[0].DesId));
    EXPECT_EQ(LineText(0, "ItemNum"), std::to_string(rewards[0].Num));
    EXPECT_EQ(View().countText->text, "Heroes sent: " + std::to_string(sent) + "/5");
    const std::string english = LineText(0, "ItemDes");

    Game::LanguageMgr::ChangeType(Lang::CN);
    // Guards the next check: if both languages gave the same text, a line that was never refreshed
    // would still match.
    EXPECT_NE(LineText(0, "ItemDes"), english);
    EXPECT_EQ(LineText(0, "ItemDes"), Game::LanguageMgr::GetLanguage(rewards[0].DesId, Lang::CN));
    EXPECT_EQ(View().countText->text, "已派出英雄：" + std::to_string(sent) + "/5");
}

TEST_F(HungUpPageTest, ASentHeroLevelledLaterShowsItsLevelAndPaysIt) {
    const Game::RoleInfo* owned = roles->GetUnlockRoles().at(0);
    ASSERT_TRUE(roles->AddAutoRole(owned->RoleId));
    const int before = roles->GetAutoReward().at(0).Num;
    Game::RoleInfo* hero = roles->GetRoleInfo(owned->RoleId);
    // Needs a level to spare, or the raise below would pass the maximum.
    ASSERT_LT(hero->CurLevel(), hero->MaxLevel);
    hero->SetCurLevel(hero->CurLevel() + 1);
    // The test raises the refresh event itself after changing the level; the slot and the reward
    // line are then read without running a frame.
    roles->OnAutoRoleRefreshEvent.BroadCastEvent();
    const Game::HeroItem* slot = View().AutoRoleItems().at(0).hero;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->LitPips(), hero->CurLevel());
    EXPECT_EQ(LineText(0, "ItemNum"), std::to_string(roles->GetAutoReward().at(0).Num));
    // Without this the line check above would also pass if the level had no effect on the reward.
    EXPECT_GT(roles->GetAutoReward().at(0).Num, before);
}

TEST_F(HungUpPageTest, TheTakeTellsEveryRewardItPaidInTheLanguageShown) {
    SendEveryOwnedHero();
    // Copied before the take, because taking resets the expedition that the rewards are worked out
    // from.
    const auto rewards = roles->GetAutoReward();
    ASSERT_EQ(rewards.size(), 3u) << "the shipped hang-up pays three things";
    // Writing the finished state directly spares the test the wait for the expedition's duration.
    roles->AutoRoleData().AutoState = RoleChoicesMgr::AutoFinished;
    page.OnTakeClick();
    ASSERT_EQ(tips.size(), 1u);
    std::string expected = "Expedition rewards claimed: ";
    // The separator goes before each entry but the first, so three rewards read as "A ×1, B ×2, C
    // ×3".
    for (size_t i = 0; i < rewards.size(); ++i)
        expected += (i ? ", " : "") + Text(rewards[i].DesId) + " ×" + std::to_string(rewards[i].Num);
    EXPECT_EQ(tips[0], expected);
    EXPECT_EQ(page.LastTaken().size(), rewards.size());
    EXPECT_EQ(View().State(), RoleChoicesMgr::AutoIdle);
}

// Samples the sprite after each frame and notes it only when it differs from the last one noted,
// which turns sixty samples into the sequence of flips.
TEST_F(HungUpPageTest, TheMarchFlipsOnlyWhileTheExpeditionRuns) {
    // The modulo in the order check below relies on exactly four sprites.
    ASSERT_EQ(View().runFrames.size(), 4u);
    SendEveryOwnedHero();
    page.OnStartClick();
    ASSERT_EQ(View().State(), RoleChoicesMgr::AutoRunning);
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != View().runImage->sprite)
            seen.push_back(View().runImage->sprite);
    }
    // A second at six frames a second: every frame of the book, in order, and round again.
    ASSERT_GE(seen.size(), 5u);
    // Five entries prove the wrap: index 4 modulo 4 is 0, so the fifth must be the first sprite
    // again.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(seen[i], View().runFrames[i % 4]) << i;
    // The state is set on the view alone; the hero manager still counts the expedition as running.
    View().RefreshState(RoleChoicesMgr::AutoIdle);
    const std::string held = View().runImage->sprite;
    // Thirty frames would bring about three flips at ten frames each, so a march that had not
    // stopped would show.
    Frames(30);
    EXPECT_EQ(View().runImage->sprite, held);
}

// The same offer is taken twice, first with the advert abandoned and then with it watched. The
// profile holds tickets throughout, so spending one would be possible and would show in the last
// check.
TEST_F(HungUpPageTest, AHireIsPaidByAWatchedAdvertOnlyNeverByATicket) {
    SendEveryOwnedHero();
    user->ChangeAdTicket(3);
    OpenChoice();
    const int hire = Choice()->HireId();
    // Zero stands for no hire on offer.
    ASSERT_NE(hire, 0);
    // A locked hero is offered unveiled: the player sees whom the advert brings.
    ASSERT_EQ(Choice()->View()->Items().size(), 1u);
    EXPECT_EQ(Choice()->View()->Items()[0]->Id(), hire);
    EXPECT_FALSE(Choice()->View()->Items()[0]->LockMark()->ActiveSelf());
    const size_t before = roles->AutoRoleData().AutoRoleInfos.size();

    // Not watched to the end: nobody joins and the panel stays.
    Choice()->OnHireClick();
    // The advert is held at this point, so the ticket check below sees the moment before any
    // answer.
    ASSERT_EQ(ads.asked, std::vector<AdKey>{AdKey::afk_reward});
    EXPECT_EQ(ui->GetPanel<Game::ExChangePanel>(), nullptr) << "no ticket offer for a hire";
    ads.Answer(false);
    // Gives a wrongly started close the time to finish, so that it would be noticed.
    Seconds(0.5);
    EXPECT_TRUE(ChoiceOpen());
    EXPECT_EQ(roles->AutoRoleData().AutoRoleInfos.size(), before);

    // Watched: the offered hero joins and the panel closes.
    Choice()->OnHireClick();
    ads.Answer(true);
    Seconds(1.0);
    EXPECT_FALSE(ChoiceOpen());
    ASSERT_EQ(roles->AutoRoleData().AutoRoleInfos.size(), before + 1);
    // The hired hero is expected at the end of the list, behind those sent earlier.
    EXPECT_EQ(roles->AutoRoleData().AutoRoleInfos.back().RoleId, hire);
    EXPECT_EQ(user->AdTicket(), 3);
}

// The order is the point: the request is still pending when the panel closes, and its callback
// runs only afterwards. The count must not move even though the advert was earned.
TEST_F(HungUpPageTest, AnAdvertAnsweredAfterThePanelClosedHiresNobody) {
    SendEveryOwnedHero();
    OpenChoice();
    const size_t before = roles->AutoRoleData().AutoRoleInfos.size();
    Choice()->OnHireClick();
    Choice()->OnCloseClick();
    Seconds(1.0);
    ASSERT_FALSE(ChoiceOpen());
    ads.Answer(true);
    EXPECT_EQ(roles->AutoRoleData().AutoRoleInfos.size(), before);
}

// The fixture's own page stays alive beside this one. Both share the panel manager and the tip
// event, so a reaction by the second page would show in the checks at the end.
TEST_F(HungUpPageTest, APageWithoutAHeroManagerSaysSoAndItsButtonsDoNothing) {
    Game::HungUpPage other;
    auto& root = engine::SceneObject::Create("Other");
    EXPECT_FALSE(other.Build(root.GetTransform(), {.roleMgr = nullptr, .uiMgr = ui}));
    EXPECT_EQ(other.View(), nullptr);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "hang-up page: no hero manager"));
    // All three handlers are called on a page whose Build failed and which has no view, so each
    // must cope with missing managers.
    other.OnSlotClick();
    other.OnStartClick();
    other.OnTakeClick();
    Seconds(0.5);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_TRUE(tips.empty());
}

}  // namespace hang_up_page_test
