/*
 * Instantiates small scene templates written as JSON and checks how skill records become icons,
 * level badges, bonus lines and a clickable offer. The strip tests go through Build, which points
 * the fixture's root, view and strip at the newest scene and joins the panel to the hero's model.
 * Records then reach the strip either straight from a test or from the hero's roster by way of the
 * panel, which counts each refresh. Sprites come in on a later frame, so frames have to run
 * between a refresh and a check of an icon.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SkillFixture.h"
#include "engine/scene/Transform.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "skills/display/PasitiveSkillItemInfo.h"
#include "skills/display/SkillContentComp.h"
#include "skills/display/SkillDisplayComponents.h"
#include "skills/display/SkillIconItem.h"
#include "skills/display/SkillIconPanel.h"
#include "skills/display/SkillItem.h"

namespace {

using nlohmann::json;

// A battle screen's view as the screens derive it.
class StripView : public Game::SkillContentView {};

// The smallest screen over the strip: it hands every refresh to the strip and counts them.
class StripPanel : public Game::SkillIconPanel {
  public:
    // Both pointers are borrowed. Show works on the player model, so this has to come first; a
    // null strip is allowed and leaves a panel that only counts.
    void Use(Game::PlayerModel* player, Game::SkillContentComp* strip) {
        playerModel = player;
        strip_ = strip;
    }
    void RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) override {
        // Counted before the strip is looked at, so the tests measure how often the panel asked
        // for a refresh, whatever the strip made of it.
        ++refreshes;
        if (strip_)
            strip_->RefreshSkills(lefts, rights, factors);
    }
    void ShowSkillInfo() override {}
    void HideSkillInfo() override {}
    int refreshes = 0;

  private:
    Game::SkillContentComp* strip_ = nullptr;
};

json Rect(std::vector<float> pos = {0, 0}) {
    return {{"type", "RectTransform"}, {"size", {128, 128}}, {"anchoredPosition", pos}};
}

// The level text is a child of the badge image, while the icon is the badge's sibling. The icon
// and the badge can therefore be switched on and off separately, which the tests check slot by
// slot.
json Slot(int k) {
    json badge{{"name", "levelImg"},
               {"components", {Rect(), {{"type", "Image"}}}},
               {"children", {{{"name", "skillLevel"}, {"components", {Rect(), {{"type", "Text"}}}}}}}};
    return {{"name", "Slot" + std::to_string(k)},
            {"components", {Rect(), {{"type", "SkillIconItem"}}}},
            {"children", {{{"name", "skill01Icon"}, {"components", {Rect(), {{"type", "Image"}}}}}, badge}}};
}

// The strip's nodes: six weapon and six passive slots, and the bonus list with its hidden template line.
json StripDocument(bool showPassive) {
    // Both sides use the same names, Slot0 to Slot5; only the parents LeftSkillIcon and
    // RightSkillIcon tell them apart.
    json left = json::array(), right = json::array();
    for (int k = 0; k < 6; ++k) {
        left.push_back(Slot(k));
        right.push_back(Slot(k));
    }
    // The template line starts inactive and stays a child of Content beside the lines made from
    // it, so Content holds one child more than there are lines.
    json line{{"name", "PasitiveSkillItemInfo"},
              {"active", false},
              {"components", {Rect(), {{"type", "Text"}}, {{"type", "PasitiveSkillItemInfo"}}}}};
    json content{{"name", "Content"}, {"components", {Rect()}}, {"children", {line}}};
    json viewport{{"name", "Viewport"}, {"components", {Rect()}}, {"children", {content}}};
    // The start places differ from the end positions given to the component, so a slide can be
    // measured: the weapon strip rises from y -900 towards -420, and the bonus list moves from x
    // -1400 to -625 with y staying at 55.
    json root{
        {"name", "Strip"},
        {"components",
         {Rect(),
          {{"type", "SkillContentComp"},
           {"activeSkillEndPos", {0, -420, 0}},
           {"pasitiveSkillEndPos", {-625, 55}}},
          {{"type", "StripView"}, {"showPassitiveSkill", showPassive}}}},
        {"children",
         {{{"name", "ActiveSkillInfo"},
           {"components", {Rect({0, -900})}},
           {"children",
            {{{"name", "LeftSkillIcon"}, {"components", {Rect()}}, {"children", left}},
             {{"name", "RightSkillIcon"}, {"components", {Rect()}}, {"children", right}}}}},
          {{"name", "PasitiveSkillInfo"}, {"components", {Rect({-1400, 55})}}, {"children", {viewport}}}}}};
    return {{"name", "Strip"}, {"root", root}};
}

class SkillStrip : public skilltest::SkillWorld {
  protected:
    SkillStrip() {
        // The template names StripView as a component type, so the type has to be registered
        // before Build instantiates the document.
        h.GetEngine().Registry().Register<StripView>(
            "StripView", [](StripView& v, const json& p, engine::TemplateContext& ctx) {
                Game::ReadSkillContentView(v, p, ctx);
            });
    }
    // A fatal failure in SetUp makes the test framework skip the test body, so the bodies can use
    // heroModel without checking it.
    void SetUp() override { ASSERT_NE(Hero(), nullptr); }

    // Builds the strip document and initialises its view the way a screen's use starts.
    Game::SkillContentComp& Build(bool showPassive = true) {
        // The order matters: the strip is asked for only after Init, and the panel gets it last. A
        // second call replaces root, view and strip, so a test that builds twice destroys the
        // earlier root itself. The checks are EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        root = engine::Instantiate(StripDocument(showPassive), "Strip");
        EXPECT_NE(root, nullptr);
        view = root->GetComponent<StripView>();
        view->Init();
        strip = view->SkillContent();
        EXPECT_NE(strip, nullptr);
        panel.Use(heroModel, strip);
        return *strip;
    }
    // The path is relative to the strip's root and has to name an existing node with a
    // RectTransform, because each step is dereferenced directly.
    engine::Vec2 At(const char* path) const {
        return root->GetTransform()
            .Find(path)
            ->GetObject()
            .GetComponent<engine::RectTransform>()
            ->anchoredPosition;
    }
    bool Active(const char* path) const { return root->GetTransform().Find(path)->GetObject().ActiveSelf(); }
    static bool IconShown(Game::SkillIconItem* slot) { return slot->Icon()->GetObject().ActiveSelf(); }
    static bool BadgeShown(Game::SkillIconItem* slot) { return slot->LevelBadge()->ActiveSelf(); }

    engine::SceneObject* root = nullptr;
    StripView* view = nullptr;
    Game::SkillContentComp* strip = nullptr;
    StripPanel panel;
};

TEST_F(SkillStrip, TwoWeaponsAndNoPassiveShowTwoLeftSlotsWithBadgesAndHideTheRest) {
    Game::SkillContentComp& s = Build();
    // The roster is emptied first so that skills the hero already carries cannot take the first
    // slots. Adding 30003 twice raises it to level 2 in one slot, so three calls fill two slots.
    heroModel->RemoveAllSkill();
    heroModel->AddSkill(30002);
    heroModel->AddSkill(30003);
    heroModel->AddSkill(30003);
    panel.Show();
    h.RunFrames(3);  // the icon atlas answers on a later frame

    ASSERT_EQ(s.LeftIcons().size(), 6u);
    ASSERT_EQ(s.RightIcons().size(), 6u);
    const char* icons[] = {"Icon/icon_skill_30002", "Icon/icon_skill_30003"};
    const char* levels[] = {"1", "2"};
    for (size_t k = 0; k < 2; ++k) {
        Game::SkillIconItem* slot = s.LeftIcons()[k];
        EXPECT_TRUE(IconShown(slot)) << k;
        EXPECT_EQ(slot->Icon()->sprite, icons[k]);
        EXPECT_TRUE(BadgeShown(slot)) << k;
        EXPECT_EQ(slot->Level()->text, levels[k]);
    }
    for (size_t k = 2; k < 6; ++k) {
        EXPECT_FALSE(IconShown(s.LeftIcons()[k])) << k;
        EXPECT_FALSE(BadgeShown(s.LeftIcons()[k])) << k;
    }
    for (Game::SkillIconItem* slot : s.RightIcons()) {
        EXPECT_FALSE(IconShown(slot));
        EXPECT_FALSE(BadgeShown(slot));
    }
    // The hero's own factors decide the number of lines, so it is compared with the model rather
    // than with a constant.
    EXPECT_EQ(s.FactorLines().size(), heroModel->GetAllFactor().size());
}

TEST_F(SkillStrip, ARewardRecordShowsItsIconWithoutBadgeAndIconRefreshesLeaveBadgesAlone) {
    Game::SkillContentComp& s = Build();
    Game::SkillItemInfo coins(60006, "icon_ui_coin", "", "", 100);
    coins.Show = true;
    const Game::SkillContentComp::Infos lefts{coins};
    // Null passive and bonus lists are accepted here and the weapon list is still drawn. A null
    // weapon list behaves differently and ends the refresh.
    s.RefreshSkills(&lefts, nullptr, nullptr);
    h.RunFrames(3);
    EXPECT_TRUE(IconShown(s.LeftIcons()[0]));
    EXPECT_EQ(s.LeftIcons()[0]->Icon()->sprite, "Icon/icon_ui_coin");
    EXPECT_FALSE(BadgeShown(s.LeftIcons()[0]));

    Game::SkillItemInfo passive;
    passive.Id = 40005;
    passive.IconId = "icon_skill_40005";
    passive.Lv = 3;
    passive.Show = true;
    const Game::SkillContentComp::Infos rights{passive};
    // This path draws icons only. Level 3 is set in the record so that a level written by mistake
    // would show up in the text; the list has one record, so the second slot stays hidden.
    s.RefreshRightIcons(&rights);
    h.RunFrames(3);
    EXPECT_EQ(s.RightIcons()[0]->Icon()->sprite, "Icon/icon_skill_40005");
    EXPECT_NE(s.RightIcons()[0]->Level()->text, "3") << "an icon-only refresh writes no level";
    EXPECT_FALSE(IconShown(s.RightIcons()[1]));
}

// Open puts each part at its template place and slides it to its end in half a second; without the
// bonus list only the weapon strip moves. The strip's end is stretched to the screen's aspect.
TEST_F(SkillStrip, OpenSlidesTheStripAndTheBonusListOnlyWhenItIsShown) {
    struct Case {
        bool showPassive;
        int width, height;
        float activeEndY;
    };
    // The second case shows the stretch: 1440x1080 is 4:3, narrower than 16:9 by a factor of 4/3,
    // and -420 x 4/3 gives -560. At 1920x1080 the end stays at -420.
    for (const Case c : {Case{true, 1920, 1080, -420.f}, Case{false, 1440, 1080, -560.f}}) {
        // The size is set before the strip is built and opened, because the end position depends
        // on the screen's aspect.
        h.SetScreenSize(c.width, c.height);
        Game::SkillContentComp& s = Build(c.showPassive);
        EXPECT_EQ(s.ShowPasitiveSkillInfo(), c.showPassive);
        EXPECT_EQ(Active("PasitiveSkillInfo"), c.showPassive);
        s.Open();
        // At 60 frames a second this is 0.25 s, halfway through the slide, so the strip has left
        // -900 but may not be above its end. The 30 frames that follow bring the total to 0.75 s,
        // well after the slide is over.
        h.RunFrames(15);
        EXPECT_GT(At("ActiveSkillInfo").y, -900.f);
        EXPECT_LT(At("ActiveSkillInfo").y, c.activeEndY + 1e-3f) << "bounces, but never past its end";
        h.RunFrames(30);
        EXPECT_NEAR(At("ActiveSkillInfo").y, c.activeEndY, 1e-3f);
        EXPECT_TRUE(Active("ActiveSkillInfo"));
        if (c.showPassive) {
            EXPECT_NEAR(At("PasitiveSkillInfo").x, -625.f, 1e-3f);
            EXPECT_NEAR(At("PasitiveSkillInfo").y, 55.f, 1e-3f);
        } else {
            EXPECT_FALSE(Active("PasitiveSkillInfo"));
            EXPECT_NEAR(At("PasitiveSkillInfo").x, -1400.f, 1e-3f);
        }
        s.Close();
        EXPECT_FALSE(Active("ActiveSkillInfo"));
        EXPECT_FALSE(Active("PasitiveSkillInfo"));
        // A second opening starts from the template place again.
        s.Open();
        h.RunFrames(1);
        // One frame into the second opening the strip must still be over 100 below its end, under
        // -520 in the first case. A strip that stayed where the first slide left it would fail
        // here.
        EXPECT_LT(At("ActiveSkillInfo").y, c.activeEndY - 100.f);
        engine::SceneObject::Destroy(*root);
        h.RunFrames(1);
    }
}

TEST_F(SkillStrip, BonusLinesAreMadeOnDemandReusedAndHiddenBeyondTheCount) {
    Game::SkillContentComp& s = Build();
    const Game::SkillContentComp::Infos none;
    engine::Transform& content = *root->GetTransform().Find("PasitiveSkillInfo/Viewport/Content");
    // A hidden line is written as "-", so one comparison covers the texts, their order and which
    // lines are visible.
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (Game::PasitiveSkillItemInfo* line : s.FactorLines())
            shown.push_back(line->GetObject().ActiveSelf() ? line->Info()->text : "-");
        return shown;
    };

    const Game::SkillContentComp::Lines three{"Damage +10%", "Area +20%", "Projectiles +1"};
    s.RefreshSkills(&none, &none, &three);
    EXPECT_EQ(texts(), three);
    EXPECT_EQ(content.ChildCount(), 4) << "the template and three lines";
    EXPECT_FALSE(Active("PasitiveSkillInfo/Viewport/Content/PasitiveSkillItemInfo"));
    // Kept so that the pointers can be compared after the list has shrunk and grown again.
    const std::vector<Game::PasitiveSkillItemInfo*> made = s.FactorLines();

    const Game::SkillContentComp::Lines one{"Luck +5%"};
    // Going from three entries to one hides the two spare lines but keeps them in FactorLines.
    s.RefreshSkills(&none, &none, &one);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Luck +5%", "-", "-"}));
    s.RefreshSkills(&none, &none, nullptr);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Luck +5%", "-", "-"})) << "no list leaves the lines";

    const Game::SkillContentComp::Lines four{"a", "b", "c", "d"};
    s.RefreshSkills(&none, &none, &four);
    EXPECT_EQ(texts(), four);
    ASSERT_EQ(s.FactorLines().size(), 4u);
    // Four entries need only one new line: the first three must be the same objects as before, and
    // Content grows from 4 children to 5.
    for (size_t j = 0; j < made.size(); ++j)
        EXPECT_EQ(s.FactorLines()[j], made[j]) << "line " << j << " is reused";
    EXPECT_EQ(content.ChildCount(), 5);

    s.RefreshSkills(nullptr, &none, &one);
    EXPECT_EQ(texts(), four) << "no weapon list stops the whole refresh";
}

TEST_F(SkillStrip, TheScreenFollowsTheRosterOnlyWhileShown) {
    Build();
    heroModel->RemoveAllSkill();
    panel.Show();
    const int shown = panel.refreshes;
    // Show makes one refresh by itself, even with an empty roster; the later counts build on it.
    EXPECT_EQ(shown, 1);
    heroModel->AddSkill(30002);
    EXPECT_EQ(panel.refreshes, 2);
    // A repeated skill raises the level of its record instead of adding a second one, yet it still
    // causes a refresh.
    heroModel->AddSkill(30002);
    EXPECT_EQ(panel.refreshes, 3);
    ASSERT_EQ(panel.LeftItemInfos().size(), 1u);
    EXPECT_EQ(panel.LeftItemInfos()[0].Lv, 2);

    panel.Hide();
    // While the panel is hidden the roster changes but neither the count nor the records do. The
    // next Show catches up with a single refresh: 40005 appears and 30002 goes from level 2 to 3.
    heroModel->AddSkill(40005);
    heroModel->AddSkill(30002);
    EXPECT_EQ(panel.refreshes, 3);
    EXPECT_TRUE(panel.RightItemInfos().empty());

    panel.Show();
    EXPECT_EQ(panel.refreshes, 4);
    ASSERT_EQ(panel.RightItemInfos().size(), 1u);
    EXPECT_TRUE(panel.RightItemInfos()[0].Show);
    EXPECT_EQ(panel.LeftItemInfos()[0].Lv, 3);
    // A lost skill leaves its record, hidden.
    heroModel->RemoveSkill(40005);
    EXPECT_EQ(panel.refreshes, 5);
    ASSERT_EQ(panel.RightItemInfos().size(), 1u);
    EXPECT_FALSE(panel.RightItemInfos()[0].Show);
    h.RunFrames(3);
    EXPECT_FALSE(IconShown(strip->RightIcons()[0]));
    panel.Dispose();
}

json OfferDocument() {
    // The offer reuses a strip slot under another name, so its icon and badge have the same layout
    // as those in the strip.
    json slot = Slot(0);
    slot["name"] = "skillIconPrefab";
    return {
        {"name", "Offer"},
        {"root",
         {{"name", "Offer"},
          {"components", {Rect(), {{"type", "SkillItem"}}}},
          {"children",
           {slot,
            {{"name", "skillName"}, {"components", {Rect(), {{"type", "Text"}}}}},
            {{"name", "skillInfo"}, {"components", {Rect(), {{"type", "Text"}}}}},
            {{"name", "clickBtn"}, {"components", {Rect(), {{"type", "Image"}}, {{"type", "Button"}}}}}}}}}};
}

TEST_F(SkillStrip, AnOfferShowsItsRecordAndItsButtonNamesTheSkillOnlyWhileActive) {
    engine::SceneObject* offer = engine::Instantiate(OfferDocument(), "Offer");
    ASSERT_NE(offer, nullptr);
    auto* item = offer->GetComponent<Game::SkillItem>();
    ASSERT_NE(item, nullptr);
    // Each event adds an id, so comparing the whole list also proves that one press reports the
    // skill exactly once.
    std::vector<int> clicked;
    Game::EventHandle click = item->OnItemClickEvent.Subscribe([&](int id) { clicked.push_back(id); });

    Game::SkillItemInfo info(30005, "icon_skill_30005", "Fires a flame.", "Flame Staff");
    info.Lv = 2;
    item->Refresh(&info);
    h.RunFrames(3);
    EXPECT_EQ(offer->GetTransform().Find("skillName")->GetObject().GetComponent<engine::Text>()->text,
              "Flame Staff");
    EXPECT_EQ(offer->GetTransform().Find("skillInfo")->GetObject().GetComponent<engine::Text>()->text,
              "Fires a flame.");
    EXPECT_EQ(item->IconItem()->Icon()->sprite, "Icon/icon_skill_30005");
    EXPECT_EQ(item->IconItem()->Level()->text, "2");
    item->ClickBtn()->Press();
    EXPECT_EQ(clicked, std::vector<int>{30005});

    item->Refresh(nullptr);
    EXPECT_FALSE(offer->ActiveSelf());
    EXPECT_EQ(item->ClickBtn()->onClick.Count(), 0u) << "a hidden offer does not listen";
    // Refreshing with a record after a null one must subscribe again, and only once; a second
    // listener would report each press twice.
    item->Refresh(&info);
    EXPECT_EQ(item->ClickBtn()->onClick.Count(), 1u);
    engine::SceneObject::Destroy(*offer);
}

}  // namespace
