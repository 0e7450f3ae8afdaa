/*
 * Drives the level-up and treasure-box screens of the battle HUD by clicks and simulated time, and
 * checks what the hero gets and when the battle pauses and resumes. The fixture supplies the hero,
 * the offers, the luck count and the records of pauses, tips, rolls and skill gains. A test opens
 * a screen through a hero change or a drop, waits for the animation, acts, and waits again for the
 * closing tween. Much of it guards against double payment: input that arrives while a screen
 * closes must have no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "battle/player/SkillModelBase.h"
#include "core/GlobalEnum.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "skills/SkillRegistry.h"
#include "skills/display/SkillItem.h"
#include "ui/widgets/UIButton.h"

namespace hud_test {
namespace {

using DropType = Game::GlobalEnum::DropType;

// Id of the refusal toast's text. Tests look it up in the current language instead of spelling it
// out.
constexpr int kAdRefusedText = 10128;

// Opens the HUD before each test and fixes the language to English, since some expectations are
// literal texts such as "New!". The language is global state, so it has to be put back afterwards.
class BattleChoicePanelsTest : public HudFixture {
  protected:
    void SetUp() override {
        Game::RegisterSkills();
        ASSERT_NE(OpenHud(), nullptr);
        Game::LanguageMgr::ChangeType(Game::LanguageMgr::LanguageType::EN);
    }
    void TearDown() override { Game::LanguageMgr::ChangeType(before_); }

    // Read when the fixture is constructed, before SetUp switches to English, so it holds the
    // language that was active before the test.
    Game::LanguageMgr::LanguageType before_ = Game::LanguageMgr::NowType();

    // Raises the hero's level through the last argument and waits 0.6 s for the screen to open.
    // The result can be null, so callers assert on it before use.
    Game::LevelUpPanel* OpenLevelUp() {
        hero->Change(0, 0, 0.f, 0, 0, 1);
        Seconds(0.6);
        return LevelUp();
    }
    Game::TreasureBoxPanel* OpenBox() {
        Drop(DropType::TreasureBox, 1);
        Seconds(1.6);  // opens, then the chest's clip runs to its end
        return Box();
    }
    // Lists only items visible on screen, in display order. Hidden items are skipped because they
    // may still hold the id of an earlier offer.
    static std::vector<int> Shown(const Game::LevelUpPanelView& v) {
        std::vector<int> ids;
        for (Game::SkillItem* item : v.SkillItems())
            if (item->GetObject().ActiveInHierarchy())
                ids.push_back(item->SkillId());
        return ids;
    }
    // A missing text becomes a visible placeholder, so the comparison fails with a readable
    // message instead of a crash.
    static std::string Text(const engine::Text* t) { return t ? t->text : "<none>"; }
};

// Both events write into one list, which proves their order: the skill is granted before the
// selection is announced. The pause list must read true, false, meaning one pause and one resume
// despite the extra clicks.
TEST_F(BattleChoicePanelsTest, AChoiceIsGrantedOnceThenTheNextLevelAndTheBattleResume) {
    std::vector<std::string> order;
    Game::EventHandle a = Game::EventManager::SkillLevelUpEvent.Subscribe(
        [&order](int id) { order.push_back("skill " + std::to_string(id)); });
    Game::EventHandle b =
        Game::EventManager::LevelUpSelectedEvent.Subscribe([&order] { order.push_back("selected"); });

    Game::LevelUpPanel* panel = OpenLevelUp();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(Shown(*panel->View()), (std::vector<int>{30002, 40001, 40003}));
    engine::SceneObject* frame = panel->View()->GetObject().FindChild("Panel");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(panel->ScaleTrans(), &frame->GetTransform()) << "the frame scales open, not the skill strip";
    EXPECT_EQ(panel->TakeAlls().size(), 3u);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));

    ASSERT_TRUE(ClickOffer(40001));
    // The closing tween still shows the items: more clicks, and the buttons, change nothing.
    ClickOffer(30002);
    // Called directly, past the buttons, so the panel itself has to reject the late choice. The
    // take-all call must not even show its refusal toast, which is why the tips are expected empty
    // at the end.
    panel->OnItemClick(40003);
    panel->OnTakeAllBtnBtnClick();
    Frames(3);
    ClickOffer(30002);
    Seconds(0.5);
    EXPECT_FALSE(LevelUpOnScreen());
    EXPECT_EQ(order, (std::vector<std::string>{"skill 40001", "selected"}));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(tips.empty());
    a.Release();
    b.Release();
}

// The hero owns 40001 before the screen opens, so among the offers 30002, 40001 and 40003 only the
// middle one shows a level, one above the current.
TEST_F(BattleChoicePanelsTest, OffersShowTheirNextLevelOrNew) {
    hero->AddSkill(40001);
    ASSERT_NE(hero->GetSkillModel(40001), nullptr);
    const int next = hero->GetSkillModel(40001)->LV() + 1;
    Game::LevelUpPanel* panel = OpenLevelUp();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> levels;
    for (Game::SkillItem* item : panel->View()->SkillItems()) {
        engine::SceneObject* t = item->GetObject().FindChild("skillLevelText");
        levels.push_back(Text(t ? t->GetComponent<engine::Text>() : nullptr));
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"New!", "Lv " + std::to_string(next), "New!"}));
}

TEST_F(BattleChoicePanelsTest, AdvertActionsAreRefusedWithAToastAndGrantNothing) {
    struct Case {
        const char* name;
        void (Game::LevelUpPanel::*action)();
    };
    for (Case c : {Case{"re-roll", &Game::LevelUpPanel::OnReselectBtnClick},
                   Case{"take all", &Game::LevelUpPanel::OnTakeAllBtnBtnClick}}) {
        SCOPED_TRACE(c.name);
        tips.clear();
        // A refusal leaves the screen open, so the second case goes on with the panel of the
        // first; a new one is opened only when there is none.
        Game::LevelUpPanel* panel = LevelUp() ? LevelUp() : OpenLevelUp();
        ASSERT_NE(panel, nullptr);
        // The count taken before the action shows that a refused re-roll draws no new offers.
        const int rolled = rolls;
        (panel->*c.action)();
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips.front(), Game::LanguageMgr::GetLanguage(kAdRefusedText));
        EXPECT_FALSE(tips.front().empty());
        EXPECT_EQ(rolls, rolled);
        EXPECT_TRUE(skillUps.empty());
        EXPECT_EQ(levelUps, 0);
        EXPECT_NE(LevelUp(), nullptr) << "a refused advert leaves the screen open";
    }
    // The buttons themselves go the same way.
    tips.clear();
    LevelUp()->View()->ReSelectBtn()->Press();
    LevelUp()->View()->TakeAllBtn()->Press();
    EXPECT_EQ(tips.size(), 2u);
    EXPECT_TRUE(skillUps.empty());
}

// The hero dies while the choice is open. The click still closes the screen, but the pause list
// keeps its single true: a dead hero's battle must not run on.
TEST_F(BattleChoicePanelsTest, ClosingAfterTheHeroDiedDoesNotResume) {
    ASSERT_NE(OpenLevelUp(), nullptr);
    hero->SetHp(0);
    ASSERT_TRUE(hero->IsDie());
    ASSERT_TRUE(ClickOffer(30002));
    Seconds(0.5);
    EXPECT_FALSE(LevelUpOnScreen());
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
}

TEST_F(BattleChoicePanelsTest, ATreasureBoxGrantsEveryUnfinishedSkillUpToItsLuckAndPaysOnce) {
    hero->AddSkill(40003);
    hero->AddSkill(40001);
    Game::SkillModelBase* weapon = hero->GetSkillModel(40003);
    Game::SkillModelBase* passive = hero->GetSkillModel(40001);
    ASSERT_TRUE(weapon && passive);
    // Levels are noted before the box opens, so the test can ask for exactly one step up for each
    // skill.
    const int weaponLv = weapon->LV(), passiveLv = passive->LV();
    boxOffers = {Offer(40003), Offer(40001)};
    luckCount = 3;  // more than there is: both are granted

    Game::TreasureBoxPanel* box = OpenBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->ShowsResult());
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_EQ(box->ItemInfos().size(), 2u);
    Game::TreasureBoxPanelView* v = box->View();
    EXPECT_EQ(Text(v->Coins()), "+200");
    int shown = 0;
    for (Game::SkillItem* item : v->IconItems())
        shown += item->GetObject().ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 2);

    // Three submits in a row: the button, a direct call at once, and another three frames into the
    // closing. Coins of 200 and one level per skill show that only the first counted.
    v->SubmitBtn()->Press();
    box->OnSubmitBtnClick();  // during the closing tween
    Frames(3);
    box->OnSubmitBtnClick();
    Seconds(0.5);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(hero->Coin(), 200);
    EXPECT_EQ(weapon->LV(), weaponLv + 1);
    EXPECT_EQ(passive->LV(), passiveLv + 1);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(BattleChoicePanelsTest, TreasureAdvertsAreRefusedWithAToastAndTheBoxStaysUnpaid) {
    boxOffers = {Offer(40001)};
    luckCount = 1;
    Game::TreasureBoxPanel* box = OpenBox();
    ASSERT_NE(box, nullptr);
    // Kept for comparison, because the second button would give life if its advert were granted.
    const int hp = hero->Hp();
    for (Game::UIButton* b : {box->View()->DoubleBtn(), box->View()->AddHpBtn()}) {
        ASSERT_NE(b, nullptr);
        tips.clear();
        b->Press();
        ASSERT_EQ(tips.size(), 1u) << b->GetObject().Name();
        EXPECT_EQ(tips.front(), Game::LanguageMgr::GetLanguage(kAdRefusedText));
        EXPECT_TRUE(box->ShowsResult()) << b->GetObject().Name();
    }
    EXPECT_EQ(hero->Coin(), 0);
    EXPECT_EQ(hero->Hp(), hp);
}

// Luck and offers each suffice to empty the box: an offer with luck 0 gives nothing, and neither
// does luck 3 without offers. Such a box pays no coins either.
TEST_F(BattleChoicePanelsTest, ABoxWithoutLuckOrOffersPaysNothing) {
    struct Case {
        const char* name;
        std::vector<Game::SkillItemInfo> offers;
        int luck;
    };
    const std::vector<Case> cases{{"no chest row for the luck", {Offer(40001)}, 0},
                                  {"nothing to offer", {}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxOffers = c.offers;
        luckCount = c.luck;
        Game::TreasureBoxPanel* box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->ItemInfos().empty());
        // Submitting also closes the box, which the next case needs before it can open its own.
        box->OnSubmitBtnClick();
        Seconds(0.5);
        EXPECT_EQ(Box(), nullptr);
        EXPECT_EQ(hero->Coin(), 0);
    }
}

}  // namespace
}  // namespace hud_test
