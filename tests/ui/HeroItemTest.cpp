/*
 * Drives the hero card through Refresh with hand-made role records and reads back what it then
 * shows: level pips, marks, picture, frame and click events. The fixture builds the card from its
 * prefab once per test, and the one card lives through all steps of that test. The case tables
 * therefore also show that a refresh undoes what the row before it left. The component types are
 * registered ahead of the prefab, which is made out of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "progression/records/RoleRecords.h"
#include "ui/home/HeroItem.h"
#include "ui/home/HeroUIComponents.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetComponents.h"

namespace {

using Game::HeroItem;
using Game::RoleInfo;

// The art names follow from the id: 2004 gives icon_hero_2004 and avatar_hero_2004, which the card
// is expected to show under "Icon/". The trial flag starts off; a test that wants it, or Fighting,
// sets it on the returned record.
RoleInfo Role(int id, bool lock, int level = 0, int maxLevel = 5) {
    RoleInfo r;
    r.RoleId = id;
    r.Lock = lock;
    r.MaxLevel = maxLevel;
    r.SetCurLevel(level);
    r.CurDayFreeOneTime = false;
    r.IconId = "icon_hero_" + std::to_string(id);
    r.AvatarId = "avatar_hero_" + std::to_string(id);
    return r;
}

// The shipped hero card on a canvas.
class HeroItems : public widget_test::WidgetTest {
  protected:
    // A fatal assertion cannot stand in a constructor, so a prefab that fails to load leaves item
    // null and the tests check it before use.
    HeroItems() {
        engine::ComponentRegistry& r = h.GetEngine().Registry();
        Game::RegisterWidgetComponents(r);
        Game::RegisterHeroUIComponents(r);
        engine::SceneObject* made = engine::Instantiate(HeroItem::kPrefab, canvas);
        item = made ? made->GetComponent<HeroItem>() : nullptr;
    }
    // Null counts as hidden, and so does an object that is active itself under an inactive parent.
    static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    HeroItem* item = nullptr;
};

TEST_F(HeroItems, OnePipPerLevelLitForTheLevelsReached) {
    struct Case {
        int maxLevel, level, pips, lit;
    };
    // Longer ladders first and shorter after: spares from an earlier refresh must hide.
    const std::vector<Case> cases = {{5, 0, 5, 0}, {5, 2, 5, 2}, {5, 5, 5, 5}, {3, 3, 3, 3}, {0, 0, 0, 0}};
    ASSERT_NE(item, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxLevel) + " level " + std::to_string(c.level));
        item->Refresh(Role(2001, false, c.level, c.maxLevel));
        // Pips() has to leave out hidden spares: the row with a maximum of 3 follows rows of 5 and
        // still expects 3. The assertion is fatal since the checks after it walk the list.
        ASSERT_EQ(item->Pips().size(), static_cast<size_t>(c.pips));
        EXPECT_EQ(item->LitPips(), c.lit);
        for (engine::Image* pip : item->Pips())
            EXPECT_TRUE(Shown(&pip->GetObject()));
    }
    // The pips sit side by side, centred on the template pip.
    item->Refresh(Role(2001, false, 1, 5));
    const auto x = [this](size_t i) {
        return item->Pips()[i]->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition.x;
    };
    EXPECT_FLOAT_EQ(x(1) - x(0), item->pipSpacing);
    // Evenly spaced, five pips stand at -2, -1, 0, 1 and 2 times the spacing, so the first and
    // last cancel out.
    EXPECT_FLOAT_EQ(x(0) + x(4), 0.f);
}

TEST_F(HeroItems, MarksFollowTheHerosState) {
    struct Case {
        const char* what;
        bool lock, fighting, freeTrial;
        bool lockMark, trialMark, fightMark;
    };
    // The trial mark takes both a locked hero and the flag: the flag on an owned hero shows
    // nothing, while a locked hero with it shows lock and trial together.
    const std::vector<Case> cases = {
        {"owned", false, false, false, false, false, false},
        {"owned and fighting", false, true, false, false, false, true},
        {"owned with a stale trial flag", false, false, true, false, false, false},
        {"locked", true, false, false, true, false, false},
        {"locked with a free trial", true, false, true, true, true, false},
    };
    ASSERT_NE(item, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoleInfo r = Role(2003, c.lock);
        r.Fighting = c.fighting;
        r.CurDayFreeOneTime = c.freeTrial;
        item->Refresh(r);
        EXPECT_EQ(Shown(item->LockMark()), c.lockMark);
        EXPECT_EQ(Shown(item->TrialMark()), c.trialMark);
        EXPECT_EQ(Shown(item->FightMark()), c.fightMark);
    }
}

TEST_F(HeroItems, ShowsTheIconOrTheFigureAndFallsBackOnTheArtNames) {
    ASSERT_NE(item, nullptr);
    item->Refresh(Role(2004, false));
    EXPECT_EQ(item->Icon()->sprite, "Icon/icon_hero_2004");
    item->useAvatar = true;
    item->Refresh(Role(2004, false));
    EXPECT_EQ(item->Icon()->sprite, "Icon/avatar_hero_2004");
    // Without a sprite an image is a solid plate; a hero saved without art names keeps its picture.
    RoleInfo bare = Role(2007, true);
    // useAvatar is still on from the step above, so the cleared name is the one the card would
    // use. The expected name is rebuilt from the role id, 2007.
    bare.AvatarId.clear();
    item->Refresh(bare);
    EXPECT_EQ(item->Icon()->sprite, "Icon/avatar_hero_2007");
}

TEST_F(HeroItems, TheFrameIsSetApartAndAClickTellsTheHero) {
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(Shown(item->SelectFrame()));
    std::vector<int> clicked;
    auto sub = item->OnItemClickEvent.Subscribe([&clicked](int id) { clicked.push_back(id); });
    item->Button()->Press();
    EXPECT_TRUE(clicked.empty()) << "an item that shows no hero yet tells nothing";

    item->Refresh(Role(2005, true));
    item->SetSelected(true);
    item->Refresh(Role(2005, false));
    EXPECT_TRUE(Shown(item->SelectFrame())) << "a refresh leaves the frame alone";
    item->Button()->Press();
    item->SetInteractable(false);
    item->Button()->Press();
    // Three presses leave one entry: the first came before a hero was set and the third while the
    // item was not interactable.
    EXPECT_EQ(clicked, (std::vector<int>{2005}));
    item->SetSelected(false);
    EXPECT_FALSE(Shown(item->SelectFrame()));
}

}  // namespace
