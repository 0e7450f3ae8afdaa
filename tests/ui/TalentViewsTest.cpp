/*
 * Builds the talent page from its template on a test canvas, feeds it hand-made entries through
 * Refresh and reads back what the items, the detail card and the ad badge show. Entry rows pass
 * through Info and Data to become the TalentData that Refresh takes. The fixture makes the page in
 * its constructor and leaves view null if that fails, so tests on the shared page assert it before
 * anything else. The last test builds a page of its own from an inline document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WidgetFixture.h"
#include "engine/scene/Transform.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "progression/records/TalentRecords.h"
#include "ui/home/TalentInfo.h"
#include "ui/home/TalentItem.h"
#include "ui/home/TalentPanelView.h"
#include "ui/home/TalentUIComponents.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetComponents.h"

namespace {

using Game::TalentData;
using Game::TalentItemInfo;
using Game::TalentPanelView;

// The tests fill this by position, so the field order matters: {20003, 4, -1, false, true} is id,
// top level, current level, lock and selected, with coins left at 0.
struct Entry {
    int id;
    int maxLevel;
    int curLevel;
    bool lock = false;
    bool selected = false;
    int coins = 0;
};

// Name, text and icon are made from the id, so finding "Name 20003" on the page also proves which
// entry it came from.
TalentItemInfo Info(const Entry& e) {
    TalentItemInfo info;
    info.Id = e.id;
    info.MaxLevel = e.maxLevel;
    info.SetCurLevel(e.curLevel);
    info.IsLock = e.lock;
    info.Selected = e.selected;
    info.Coins = e.coins;
    info.Icon = "icon_talent_" + std::to_string(e.id);
    info.Name = "Name " + std::to_string(e.id);
    info.Des = "Des " + std::to_string(e.id);
    return info;
}

// Keeps the order of the entries; the tests count on Item(i) showing entry i.
TalentData Data(const std::vector<Entry>& entries) {
    TalentData data;
    for (const Entry& e : entries)
        data.TalentItemInfos.push_back(Info(e));
    return data;
}

// The shipped talent page on a canvas, fed hand-made entries.
class TalentViews : public widget_test::WidgetTest {
  protected:
    // Both registrations come before Instantiate, because a template names its components by type
    // and the registry must know them by then. If the page or its view component is absent, view
    // stays null and the tests report it.
    TalentViews() {
        engine::ComponentRegistry& r = h.GetEngine().Registry();
        Game::RegisterWidgetComponents(r);
        Game::RegisterTalentUIComponents(r);
        engine::SceneObject* made = engine::Instantiate("TalentPanelView", canvas);
        view = made ? made->GetComponent<TalentPanelView>() : nullptr;
    }
    // at() checks the index, so a page that made too few items fails here instead of reading past
    // the end. view must not be null.
    Game::TalentItem& Item(size_t i) { return *view->Items().at(i); }
    // Null counts as not shown, so a false result alone does not tell a hidden part from an absent
    // one.
    static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    TalentPanelView* view = nullptr;
};

TEST_F(TalentViews, AnItemShowsOnePipPerLevelIndexLitUpToItsLevel) {
    struct Case {
        int maxLevel, curLevel, pips, lit;
    };
    // Levels count from 0, so a ladder to maxLevel has maxLevel + 1 pips and level n lights n + 1:
    // max 4 at level 2 gives 5 pips, 3 lit. Level -1 lights none, and level 9 stops at the 5 there
    // are. The row order matters too: one page runs through them all, so the one-pip rows follow a
    // five-pip ladder and the last row grows it again.
    const std::vector<Case> cases = {{4, -1, 5, 0}, {4, 0, 5, 1}, {4, 2, 5, 3}, {4, 4, 5, 5},
                                     {0, -1, 1, 0}, {0, 0, 1, 1}, {4, 9, 5, 5}};
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxLevel) + " level " + std::to_string(c.curLevel));
        view->Refresh(Data({{20001, c.maxLevel, c.curLevel, false, true}}));
        EXPECT_EQ(Item(0).Pips().size(), static_cast<size_t>(c.pips));
        EXPECT_EQ(Item(0).LitPips(), c.lit);
        // Together with the size check this means that each pip in Pips() is visible, not just
        // that the list has the right length.
        int active = 0;
        for (engine::Image* pip : Item(0).Pips())
            active += Shown(&pip->GetObject());
        EXPECT_EQ(active, c.pips) << "spare pips from a longer ladder are hidden";
    }
}

TEST_F(TalentViews, OnlyTheSelectedItemIsFramedAndOnlyLockedOnesWearTheLock) {
    ASSERT_NE(view, nullptr);
    // The second and third entries are both at level -1, but only the third is locked, so the lock
    // mark cannot be derived from the level.
    view->Refresh(
        Data({{20001, 4, 1, false, false}, {20003, 4, -1, false, true}, {20009, 0, -1, true, false}}));
    ASSERT_EQ(view->Items().size(), 3u);
    const std::vector<bool> framed = {false, true, false}, locked = {false, false, true};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(Item(i).SelectFrame()), framed[i]);
        EXPECT_EQ(Shown(Item(i).LockMark()), locked[i]);
    }
    // The sprite is the entry's icon name with "Icon/" put in front.
    EXPECT_EQ(Item(2).Icon()->sprite, "Icon/icon_talent_20009");
    EXPECT_EQ(Item(2).Id(), 20009);
}

TEST_F(TalentViews, ItemsFillRowsAndAShorterListHidesTheRestWithoutMakingNewOnes) {
    ASSERT_NE(view, nullptr);
    std::vector<Entry> seven;
    for (int i = 0; i < 7; ++i)
        seven.push_back({20001 + i, 4, -1, false, i == 0});
    view->Refresh(Data(seven));
    ASSERT_EQ(view->Items().size(), 7u);
    auto pos = [this](size_t i) {
        return Item(i).GetObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    };
    const engine::Vec2 first = pos(0);
    // Five items fill a row. Index 4 lies four spacings to the right of the first, and index 5 is
    // back at its x, one spacing lower, since y shrinks downwards. Measuring from item 0 keeps the
    // test free of where the grid begins.
    EXPECT_EQ(pos(4), (engine::Vec2{first.x + 4 * view->spacing.x, first.y}));
    EXPECT_EQ(pos(5), (engine::Vec2{first.x, first.y - view->spacing.y})) << "a sixth item starts row two";
    EXPECT_EQ(pos(6), (engine::Vec2{first.x + view->spacing.x, first.y - view->spacing.y}));

    // Three entries leave items 3 to 6 inactive but still in Items(), which is why the loop may
    // index up to 6.
    view->Refresh(Data({seven[0], seven[1], seven[2]}));
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(Shown(&Item(i).GetObject()), i < 3) << i;
    // The hidden items are used again: making four new ones would bring the count to 11.
    view->Refresh(Data(seven));
    EXPECT_EQ(view->Items().size(), 7u);
    EXPECT_TRUE(Shown(&Item(6).GetObject()));
}

TEST_F(TalentViews, TheDetailShowsTheSelectedTalentWithItsPriceOrTheTopLevelMark) {
    ASSERT_NE(view, nullptr);
    Game::TalentInfo* info = view->Info();
    ASSERT_NE(info, nullptr);
    // The two prices differ, so "x130" can only come from the selected second entry.
    view->Refresh(Data({{20001, 4, 1, false, false, 200}, {20003, 4, 2, false, true, 130}}));
    EXPECT_EQ(info->ShownId(), 20003);
    EXPECT_EQ(info->NameText()->text, "Name 20003");
    EXPECT_EQ(info->DesText()->text, "Des 20003");
    EXPECT_EQ(info->IconImage()->sprite, "Icon/icon_talent_20003");
    EXPECT_EQ(info->PriceText()->text, "x130");
    EXPECT_TRUE(Shown(info->PriceGroup()));
    EXPECT_FALSE(Shown(info->MaxMark()));
    EXPECT_FALSE(Shown(info->LockHint()));

    view->Refresh(Data({{20003, 4, 4, false, true, 1100}}));
    EXPECT_FALSE(Shown(info->PriceGroup())) << "nothing is left to buy at the top level";
    EXPECT_TRUE(Shown(info->MaxMark()));
    view->Refresh(Data({{20009, 0, -1, true, true, 2000}}));
    EXPECT_TRUE(Shown(info->LockHint()));
    EXPECT_EQ(info->PriceText()->text, "x2000");
}

TEST_F(TalentViews, AnotherTalentTurnsInWhileARedrawOfTheSameStaysStill) {
    ASSERT_NE(view, nullptr);
    Game::TalentInfo* info = view->Info();
    engine::Transform& card = view->GetObject().FindChild("Detail/Card")->GetTransform();
    // Nothing was shown before, so the first talent also counts as another one and starts a turn.
    view->Refresh(Data({{20001, 4, -1, false, true}, {20003, 4, -1}}));
    h.RunFrames(2);
    EXPECT_TRUE(info->Turning());
    EXPECT_LT(card.localScale.x, 1.f);
    // The extra 0.1 s puts the check clearly past the end of the turn.
    h.RunSeconds(Game::TalentInfo::kRotateInSeconds + 0.1);
    EXPECT_FALSE(info->Turning());
    EXPECT_FLOAT_EQ(card.localScale.x, 1.f);
    EXPECT_FLOAT_EQ(card.localEulerAngles.z, 0.f);

    view->Refresh(Data({{20001, 4, 0, false, true}, {20003, 4, -1}}));  // bought a level: same talent
    EXPECT_FALSE(info->Turning());
    view->Refresh(Data({{20001, 4, 0}, {20003, 4, -1, false, true}}));
    EXPECT_TRUE(info->Turning());
    h.RunFrames(2);
    // The turn to 20003 is cut short after two frames, while the card may be part-way. If the new
    // turn took that pose as its resting one, the card would not end at scale 1 and angle 0.
    view->Refresh(Data({{20001, 4, 0, false, true}, {20003, 4, -1}}));  // back before the turn ended
    h.RunSeconds(Game::TalentInfo::kRotateInSeconds + 0.1);
    EXPECT_FLOAT_EQ(card.localScale.x, 1.f);
    EXPECT_FLOAT_EQ(card.localEulerAngles.z, 0.f);
}

TEST_F(TalentViews, AClickOnAnItemTellsItsTalentAndTheBadgeReplacesTheLabel) {
    ASSERT_NE(view, nullptr);
    view->Refresh(Data({{20001, 4, -1, false, true}, {20009, 0, -1, true}}));
    std::vector<int> clicked;
    auto sub = view->OnTalentItemClickEvent.Subscribe([&clicked](int id) { clicked.push_back(id); });
    // Pressed in reverse order, so the recorded ids follow the clicks and not the list. The locked
    // talent reports its click as well.
    Item(1).Button()->Press();
    Item(0).Button()->Press();
    EXPECT_EQ(clicked, (std::vector<int>{20009, 20001}));

    EXPECT_TRUE(Shown(view->NormalLabel()));
    EXPECT_FALSE(Shown(view->AdBadge()));
    view->ShowAdBadge(true);
    EXPECT_FALSE(Shown(view->NormalLabel()));
    EXPECT_TRUE(Shown(view->AdBadge()));
}

TEST_F(TalentViews, APageWithoutItsTemplateItemSaysSoAndShowsNoTalents) {
    // The Grid is there but has no TalentItem child. The log is checked before Refresh, so the
    // message has to come from building the page.
    const nlohmann::json doc = nlohmann::json::parse(R"({"name": "Broken", "root": {"name": "Broken",
        "components": [{"type": "RectTransform"}, {"type": "TalentPanelView"}],
        "children": [{"name": "Grid", "components": [{"type": "RectTransform"}]}]}})");
    engine::SceneObject* made = engine::Instantiate(doc, "Broken", canvas);
    ASSERT_NE(made, nullptr);
    auto* broken = made->GetComponent<TalentPanelView>();
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(h.log.Contains("missing Grid/TalentItem"));
    // A valid entry is passed on purpose: the page must stay empty because it has no item to copy,
    // not because there was nothing to show.
    broken->Refresh(Data({{20001, 4, -1, false, true}}));
    EXPECT_TRUE(broken->Items().empty());
    EXPECT_EQ(broken->Info(), nullptr);
    broken->ShowAdBadge(true);  // nothing to show it on
}

}  // namespace
