/*
 * Exercises the idle-battle section of the home screen without its real prefab. The fixture writes
 * a small reward prefab to a temporary folder, starts a headless engine on it, wires the view's
 * public fields by hand and wakes the view. Each test then calls one of the Refresh methods with
 * plain data and reads the result from the scene objects: texts, sprites, active flags and button
 * states. Clicks travel the other way, from a slot's button to the view's own event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../engine/TestFiles.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/HungUpView.h"
#include "ui/widgets/UIButton.h"

namespace {

using engine::SceneObject;

// Creates the content folder holding the one prefab the reward list needs. The child names
// ItemIcon, ItemNum and ItemDes matter, because the tests find the parts of a line by them. The
// caller has to remove the folder.
std::filesystem::path MakeContent() {
    auto dir = enginetest::MakeTempDir("hungup");
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "RewardItem.json")
        << R"({"name": "RewardItem", "root": {"name": "RewardItem",
        "components": [{"type": "RectTransform"}],
        "children": [{"name": "ItemIcon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "ItemNum", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                     {"name": "ItemDes", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})";
    return dir;
}

// Packs the folder into an options object so that the engine can be built in a member initialiser.
engine::testing::HeadlessOptions Options(const std::filesystem::path& content) {
    engine::testing::HeadlessOptions o;
    o.contentDir = content;
    return o;
}

// The section built in code: three hero slots with an icon each, the controls and a reward list.
class HungUp : public ::testing::Test {
  protected:
    HungUp() {
        auto& root = SceneObject::Create("HungUp");
        view = &root.AddComponent<Game::HungUpView>();
        view->StartBattleBtn = &SceneObject::Create("StartBattleBtn", &root).AddComponent<Game::UIButton>();
        view->TakeRewardBtn = &SceneObject::Create("TakeRewardBtn", &root).AddComponent<Game::UIButton>();
        view->Fighting = &SceneObject::Create("Fighting", &root);
        view->autoRoleAnimator = &view->Fighting->AddComponent<engine::SpriteAnimator>();
        view->autoTime = &SceneObject::Create("AutoTime", &root).AddComponent<engine::Text>();
        view->rewardList = &SceneObject::Create("Rewards", &root);
        // Replaces the text table with a predictable answer: id 101 becomes "text 101".
        view->textOf = [](int id) { return "text " + std::to_string(id); };
        for (int i = 0; i < 3; ++i) {
            auto& slot = SceneObject::Create("Hero" + std::to_string(i), &root);
            slot.AddComponent<Game::UIButton>();
            SceneObject::Create("Icon", &slot).AddComponent<engine::Image>();
            view->autoRoleSlots.push_back(&slot);
        }
        // Comes last, when the controls, the text lookup and the three slots are in place for the
        // view to find.
        view->Awake();
    }
    ~HungUp() override {
        // The error_code overload reports a failed removal through `ec` instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }

    // Makes `n` distinguishable rewards. For i = 1 that is sprite name "Icon1", amount 20 and
    // description text id 101, which are the values the list test looks for on the second line.
    static std::vector<Game::RewardInfo> Rewards(int n) {
        std::vector<Game::RewardInfo> list;
        for (int i = 0; i < n; ++i)
            list.push_back({1 + i, "Icon" + std::to_string(i), 10 * (i + 1), {}, 100 + i});
        return list;
    }
    int ActiveRewards() const {
        int n = 0;
        // ActiveSelf adds 1 for a shown line and 0 for a hidden one, so hidden lines stay in the
        // list but not in the sum.
        for (auto* item : view->RewardItems())
            n += item->ActiveSelf();
        return n;
    }

    // Must stay declared before `h`: members are initialised in declaration order, and the
    // engine's options read this path.
    std::filesystem::path content_ = MakeContent();
    engine::testing::Headless h{Options(content_)};
    Game::HungUpView* view = nullptr;
};

TEST_F(HungUp, RewardLinesAreReusedCreatedAndHidden) {
    view->RefreshReward(Rewards(3));
    ASSERT_EQ(view->RewardItems().size(), 3u);
    // Remembered so that a later refresh can be shown to reuse this same object.
    SceneObject* second = view->RewardItems()[1];
    EXPECT_EQ(second->Parent(), view->rewardList);
    EXPECT_EQ(second->GetTransform().Find("ItemNum")->GetObject().GetComponent<engine::Text>()->text, "20");
    EXPECT_EQ(second->GetTransform().Find("ItemDes")->GetObject().GetComponent<engine::Text>()->text,
              "text 101");
    EXPECT_EQ(second->GetTransform().Find("ItemIcon")->GetObject().GetComponent<engine::Image>()->sprite,
              "Icon/Icon1");

    // A shorter list hides surplus lines and keeps them: three objects remain, one active.
    view->RefreshReward(Rewards(1));
    EXPECT_EQ(view->RewardItems().size(), 3u);
    EXPECT_EQ(ActiveRewards(), 1);
    // Growing to four shows the three existing lines again and creates one more.
    view->RefreshReward(Rewards(4));
    EXPECT_EQ(view->RewardItems().size(), 4u);
    EXPECT_EQ(view->RewardItems()[1], second);
    EXPECT_EQ(ActiveRewards(), 4);
    view->RefreshReward({});
    EXPECT_EQ(ActiveRewards(), 0);
}

TEST_F(HungUp, TimeIsShownAsHoursMinutesSeconds) {
    // 3 h, 25 min and 7 s make 12307 seconds; the hour needs its leading zero.
    view->RefreshAutoTime(3 * 3600 + 25 * 60 + 7);
    EXPECT_EQ(view->autoTime->text, "03:25:07");
}

TEST_F(HungUp, FilledSlotsShowTheHeroAndOnlyEmptyOnesTakeClicks) {
    std::vector<Game::UIButton*> clicked;
    auto handle = view->OnAutoRoleBtnClickEvent.Subscribe([&](Game::UIButton* b) { clicked.push_back(b); });
    // Two heroes for three slots leave index 2 empty, the one that must accept clicks.
    view->RefreshAutoRole({{2001, "Hero2001"}, {2004, "Hero2004"}});
    const auto& items = view->AutoRoleItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].icon->GetObject().ActiveSelf());
    EXPECT_EQ(items[1].icon->sprite, "Icon/Hero2004");
    EXPECT_EQ(items[1].roleId, 2004);
    EXPECT_FALSE(items[0].button->interactable);
    EXPECT_FALSE(items[2].icon->GetObject().ActiveSelf());
    EXPECT_TRUE(items[2].button->interactable);
    // Emitting bypasses pointer input and the `interactable` flag, so the filled slots are judged
    // by that flag instead.
    items[2].button->onClick.Emit();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], items[2].button);

    view->RefreshAutoRole({});
    for (const auto& item : items) {
        EXPECT_FALSE(item.icon->GetObject().ActiveSelf());
        EXPECT_TRUE(item.button->interactable);
    }
}

TEST_F(HungUp, EachStateShowsItsControlAndRunsTheAnimationOnlyWhileRunning) {
    struct Case {
        int state;
        bool start, fighting, take, animating;
    };
    // State 0 is last on purpose for the check after the loop: it leaves the start button showing.
    const Case cases[] = {
        {1, false, true, false, true}, {2, false, false, true, false}, {0, true, false, false, false}};
    for (const Case& c : cases) {
        view->RefreshState(c.state);
        EXPECT_EQ(view->StartBattleBtn->GetObject().ActiveSelf(), c.start) << c.state;
        EXPECT_EQ(view->Fighting->ActiveSelf(), c.fighting) << c.state;
        EXPECT_EQ(view->TakeRewardBtn->GetObject().ActiveSelf(), c.take) << c.state;
        EXPECT_EQ(view->autoRoleAnimator->Enabled(), c.animating) << c.state;
    }
    // An unknown state logs an error, and the start button shown by state 0 must still be there.
    view->RefreshState(7);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "hang-up state 7"));
    EXPECT_TRUE(view->StartBattleBtn->GetObject().ActiveSelf());
}

}  // namespace
