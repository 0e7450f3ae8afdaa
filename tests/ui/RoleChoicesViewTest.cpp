/*
 * Drives the hero tab's view with hand-made data: RefreshRoster lays out the items, ShowRole fills
 * the detail area, and the tests read back positions, visibility, texts and the turn-in. The
 * fixture registers the components, instantiates the view's template on a canvas and keeps a
 * borrowed pointer to the view. Role, Roster and Show build the input, with ids counted from 2001,
 * so an item's index and its expected id can be worked out from each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progression/records/RoleRecords.h"
#include "ui/home/HeroItem.h"
#include "ui/home/HeroUIComponents.h"
#include "ui/home/RoleChoicesPanelView.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetComponents.h"

namespace {

using Game::RoleChoicesPanelView;
using Game::RoleInfo;

// MaxLevel 5 and LockCost 40 are what the tests later expect as five stars and as "40" in both
// price texts. Changing either here means changing those expectations too.
RoleInfo Role(int id, bool lock, int level = 0) {
    RoleInfo r;
    r.RoleId = id;
    r.Lock = lock;
    r.MaxLevel = 5;
    r.SetCurLevel(level);
    r.CurDayFreeOneTime = false;
    r.LockCost = 40;
    r.IconId = "icon_hero_" + std::to_string(id);
    return r;
}

// The first two heroes are owned and the rest locked: Roster(4) gives 2001 and 2002 open, 2003 and
// 2004 locked.
std::vector<RoleInfo> Roster(int count) {
    std::vector<RoleInfo> roles;
    for (int k = 0; k < count; ++k)
        roles.push_back(Role(2001 + k, k >= 2));
    return roles;
}

// The fields are filled by position. Each text carries its own word besides the id, so two swapped
// fields show up as a mismatch.
Game::RoleShowInfo Show(int id) {
    const std::string n = std::to_string(id);
    return {"Name " + n, "Des " + n, "Passive " + n, "Weapon " + n, "Weapon des " + n, "Icon/icon_skill_" + n,
            "Hero" + n};
}

// The shipped hero tab on a canvas, fed hand-made heroes.
class RoleChoicesView : public widget_test::WidgetTest {
  protected:
    // Registration has to come before Instantiate, because the template names its components by
    // type. A gtest fatal assertion cannot be used in a constructor, so a failed build leaves view
    // null and every test asserts it first.
    RoleChoicesView() {
        engine::ComponentRegistry& r = h.GetEngine().Registry();
        Game::RegisterWidgetComponents(r);
        Game::RegisterHeroUIComponents(r);
        engine::SceneObject* made = engine::Instantiate("RoleChoicesPanelView", canvas);
        view = made ? made->GetComponent<RoleChoicesPanelView>() : nullptr;
    }
    // A null object counts as hidden.
    static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    static bool Shown(const Game::UIButton* b) { return b && b->GetObject().ActiveInHierarchy(); }
    engine::Vec2 Pos(size_t k) const {
        return view->Items().at(k)->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    }

    RoleChoicesPanelView* view = nullptr;
};

TEST_F(RoleChoicesView, TenHeroesFillRowsOfFourFourAndTwo) {
    ASSERT_NE(view, nullptr);
    view->RefreshRoster(Roster(10), 2003);
    ASSERT_EQ(view->Items().size(), 10u);
    // The template's own position is the origin of the grid, so the tab may move on the canvas
    // without breaking this test; only the steps of 134 and 155 are fixed.
    const engine::Vec2 first = view->GetObject()
                                   .FindChild(RoleChoicesPanelView::kTemplatePath)
                                   ->GetComponent<engine::RectTransform>()
                                   ->anchoredPosition;
    for (size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        // Integer remainder and quotient give column and row: k = 6 is column 2 of row 1, so x +
        // 268 and y - 155.
        const engine::Vec2 want{first.x + 134.f * static_cast<float>(k % 4),
                                first.y - 155.f * static_cast<float>(k / 4)};
        EXPECT_EQ(Pos(k), want);
        EXPECT_EQ(view->Items()[k]->Id(), 2001 + static_cast<int>(k));
        // Hero 2003 sits at index 2.
        EXPECT_EQ(view->Items()[k]->Selected(), k == 2);
    }
    // Shrinking from ten to three must hide items 3 to 9 and keep them in the list.
    view->RefreshRoster(Roster(3), 2001);
    for (size_t k = 0; k < 10; ++k)
        EXPECT_EQ(Shown(&view->Items()[k]->GetObject()), k < 3) << k;
    EXPECT_EQ(view->Items().size(), 10u) << "a shorter roster reuses the items";
}

TEST_F(RoleChoicesView, TheButtonsFollowTheSelectedHerosState) {
    // The second line holds the inputs, the third the visibility expected from them.
    struct Case {
        const char* what;
        bool lock, fighting, freeTrial;
        bool unlock, trial, levelUp, fight, fightingMark;
    };
    const std::vector<Case> cases = {
        {"locked", true, false, false, true, false, false, false, false},
        {"locked with a free trial", true, false, true, true, true, false, false, false},
        {"owned", false, false, false, false, false, true, true, false},
        {"owned and fighting", false, true, false, false, false, true, false, true},
    };
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The id is the same in every case, so the buttons must be worked out again even when the
        // hero does not change.
        RoleInfo r = Role(2003, c.lock);
        r.Fighting = c.fighting;
        r.CurDayFreeOneTime = c.freeTrial;
        view->ShowRole(r, Show(2003));
        EXPECT_EQ(Shown(view->UnlockBtn()), c.unlock);
        EXPECT_EQ(Shown(view->TrialBtn()), c.trial);
        EXPECT_EQ(Shown(view->LevelUpBtn()), c.levelUp);
        EXPECT_EQ(Shown(view->FightBtn()), c.fight);
        EXPECT_EQ(Shown(view->FightingMark()), c.fightingMark);
        // Both prices are filled in whether or not their button is visible.
        EXPECT_EQ(view->UnlockPriceText()->text, "40");
        EXPECT_EQ(view->LevelUpFragmentText()->text, "40");
    }
}

TEST_F(RoleChoicesView, TheAreaShowsTheHeroAndTurnsInOnlyForAnotherHero) {
    ASSERT_NE(view, nullptr);
    view->RefreshRoster(Roster(4), 2001);
    // The roster was refreshed with 2001 selected, so showing 2002 must also move the selection
    // frame.
    view->ShowRole(Role(2002, false, 2), Show(2002));
    EXPECT_EQ(view->NameText()->text, "Name 2002");
    EXPECT_EQ(view->DesText()->text, "Des 2002");
    EXPECT_EQ(view->PassiveText()->text, "Passive 2002");
    EXPECT_EQ(view->WeaponNameText()->text, "Weapon 2002");
    EXPECT_EQ(view->WeaponDesText()->text, "Weapon des 2002");
    EXPECT_EQ(view->WeaponIcon()->sprite, "Icon/icon_skill_2002");
    EXPECT_EQ(view->Figure()->rigName, "Hero2002");
    EXPECT_EQ(view->StarCount(), 5);
    EXPECT_EQ(view->LitStars(), 2);
    EXPECT_TRUE(view->Items()[1]->Selected()) << "the roster frame follows the shown hero";
    EXPECT_FALSE(view->Items()[0]->Selected());
    EXPECT_TRUE(view->Turning());
    // The extra tenth of a second carries the run past the end of the turn-in.
    h.RunSeconds(RoleChoicesPanelView::kRotateInSeconds + 0.1);
    EXPECT_FALSE(view->Turning());

    view->ShowRole(Role(2002, false, 3), Show(2002));  // levelled: the same hero
    EXPECT_FALSE(view->Turning());
    EXPECT_EQ(view->LitStars(), 3);
    view->ShowRole(Role(2004, true), Show(2004));
    EXPECT_TRUE(view->Turning());
    h.RunSeconds(RoleChoicesPanelView::kRotateInSeconds + 0.1);
    // After the turn-in the area must rest at full scale and without rotation, or it would stay
    // distorted.
    const engine::Transform& info = view->GetObject().FindChild("Detail/Info")->GetTransform();
    EXPECT_FLOAT_EQ(info.localScale.x, 1.f);
    EXPECT_FLOAT_EQ(info.localEulerAngles.z, 0.f);
}

TEST_F(RoleChoicesView, AClickOnARosterItemTellsItsHero) {
    ASSERT_NE(view, nullptr);
    view->RefreshRoster(Roster(6), 2001);
    std::vector<int> clicked;
    auto sub = view->OnHeroItemClickEvent.Subscribe([&clicked](int id) { clicked.push_back(id); });
    // The items are pressed out of order, so the reported ids must come from the items themselves:
    // index 5 is 2006, index 0 is 2001.
    view->Items()[5]->Button()->Press();
    view->Items()[0]->Button()->Press();
    EXPECT_EQ(clicked, (std::vector<int>{2006, 2001}));
}

}  // namespace
