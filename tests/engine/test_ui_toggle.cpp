/*
 * Checks how toggles turn on and off, alone and in a group, by clicking through a headless engine
 * and by calling the toggles directly. Build lays out the scene and runs one frame, so each test
 * begins from the state the toggles settle into at start-up. After that a test reads three views
 * that must agree: IsOn through States, the Enabled flag of each checkmark, and the log of value
 * events. Grouped tests that check the log clear it first, because start-up may already have
 * written to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::SceneObject;
using engine::Toggle;
using engine::ToggleGroup;

// Three toggles side by side (centres at x 300, 600, 900, y 300) under one group, each with a
// checkmark child, and a log of their value events as "<index>:<on>".
class Toggles : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    SceneObject* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<engine::Image*> checks;
    std::vector<std::string> events;
    std::vector<engine::Connection> connections;

    // Must run first in each test, since the pointers and vectors are empty until then. Without a
    // group, group stays null and allowSwitchOff has no effect.
    void Build(bool withGroup, bool allowSwitchOff = false) {
        canvas = &SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        if (withGroup) {
            group = &canvas->AddComponent<ToggleGroup>();
            group->allowSwitchOff = allowSwitchOff;
        }
        for (int i = 0; i < 3; ++i) {
            auto& o = SceneObject::Create("T" + std::to_string(i), canvas);
            auto& rt = o.AddComponent<engine::RectTransform>();
            rt.sizeDelta = {200, 200};
            // The anchored position counts from the canvas centre with y up, while clicks count
            // from the top left with y down. For i = 1 this gives (-360, 240), which a click
            // reaches at (600, 300).
            rt.anchoredPosition = {300.f * (i + 1) - 960.f, 540.f - 300.f};
            o.AddComponent<engine::Image>();
            auto& check = SceneObject::Create("Check", &o);
            check.AddComponent<engine::RectTransform>().sizeDelta = {50, 50};
            checks.push_back(&check.AddComponent<engine::Image>());
            auto& t = o.AddComponent<Toggle>();
            t.graphic = checks.back();
            if (group)
                t.SetGroup(group);
            // The lambda takes i by value because the loop variable is gone when the event fires,
            // and writes to events through this, so the fixture has to outlive the connection.
            connections.push_back(t.onValueChanged.Connect(
                [this, i](bool on) { events.push_back(std::to_string(i) + ":" + (on ? "1" : "0")); }));
            toggles.push_back(&t);
        }
        h.RunFrames(1);
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles)
            out.push_back(t->IsOn());
        return out;
    }
};

TEST_F(Toggles, AloneAClickFlipsAndTheCheckFollows) {
    Build(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(checks[0]->Enabled());
    h.Click(300, 300);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(checks[0]->Enabled());
    h.Click(300, 300);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(checks[0]->Enabled());
    EXPECT_EQ(events, (std::vector<std::string>{"0:1", "0:0"}));

    // A click on a toggle that is not interactable leaves its state alone.
    toggles[1]->interactable = false;
    h.Click(600, 300);
    EXPECT_FALSE(toggles[1]->IsOn());
}

TEST_F(Toggles, GroupStartsWithOneOnAndKeepsExactlyOne) {
    Build(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    events.clear();

    h.Click(900, 300);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that loses its place reports off before the clicked one reports on, so the order
    // of the two entries matters here.
    EXPECT_EQ(events, (std::vector<std::string>{"0:0", "2:1"}));
    EXPECT_FALSE(checks[0]->Enabled());
    EXPECT_TRUE(checks[2]->Enabled());

    // Clicking the one that is on cannot leave the group empty, and says nothing.
    events.clear();
    h.Click(900, 300);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(events.empty());
    // The group refuses a switch-off from code just as it refuses one from a click.
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->IsOn());

    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(Toggles, WithoutNotifyChangesStateButRaisesNothing) {
    Build(true);
    events.clear();
    // The silence covers both sides of the change: toggle 0 is switched off by the group without
    // an event too, yet both checkmarks still follow.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(checks[1]->Enabled());
    EXPECT_FALSE(checks[0]->Enabled());
    // Setting the state it already has raises nothing either.
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(events.empty());
}

TEST_F(Toggles, SwitchOffAllowedLetsTheGroupGoEmpty) {
    Build(true, true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    // The first click turns toggle 1 on and the second turns it off again, which the group accepts
    // only because allowSwitchOff is set.
    h.Click(600, 300);
    h.Click(600, 300);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Toggles, LeavingTheGroupFreesTheToggle) {
    Build(true);
    toggles[0]->GetObject().SetActive(false);  // an inactive toggle is not the group's
    // Toggle 0 is out of the group while inactive, so turning toggle 1 on does not switch it off
    // and both are on for now.
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    toggles[0]->GetObject().SetActive(true);  // coming back on while another is on
    // The returning toggle wins: toggle 0 stays on and toggle 1, on until then, goes off.
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));

    toggles[2]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
    // Toggle 2 no longer counts as a member, so it can be on beside toggle 0.
    EXPECT_EQ(group->Toggles().size(), 2u);

    // This empties the group even though allowSwitchOff is false, unlike SetIsOn(false) on a
    // single member.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
