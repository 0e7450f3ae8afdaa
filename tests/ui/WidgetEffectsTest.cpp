/*
 * Covers three helpers: UIEvent, which passes pointer events to callbacks, UIFlowLight, which
 * sweeps a band of light over an image, and the figures UISpineView and UISpine, which play
 * skeleton animations. Pointer events come from harness clicks, the light is moved by calling
 * Advance by hand, and animations run on the harness clock. Failures of a figure show up in the
 * harness log, which the tests clear first so that older messages do not count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SkeletonGraphic.h"
#include "ui/widgets/UIEvent.h"
#include "ui/widgets/UIFlowLight.h"
#include "ui/widgets/UISpine.h"

namespace {

using engine::EventTriggerType;
using State = Game::GlobalEnum::SpineAnimState;

class WidgetEffects : public widget_test::WidgetTest {};

TEST_F(WidgetEffects, PointerCallbacksArriveByTypeAndLeaveByTheSameDelegate) {
    auto& o = Node(*canvas, "Hot");
    std::vector<std::string> got;
    auto note = [&](const char* what) {
        // what is captured by value because the parameter is gone once note returns; got is shared
        // by reference and outlives the clicks.
        return Game::UIEvent::Callback([&got, what](engine::PointerEventData&) { got.push_back(what); });
    };
    // Kept in a variable because RemoveListener needs the same delegate that was added. The others
    // are never removed, so they are passed directly.
    auto down = note("down");
    // The bare number selects PointerDown, the type under which this callback is removed further
    // down.
    Game::UIEvent::AddListener(o, 2, down);
    Game::UIEvent::AddListener(o, EventTriggerType::PointerUp, note("up"));
    Game::UIEvent::AddListener(o, EventTriggerType::PointerClick, note("click"));
    Game::UIEvent::AddListener(o, EventTriggerType::Drop, note("drop"));  // not forwarded
    ASSERT_EQ(Game::UIEvent::Find(o), Game::UIEvent::Get(o));
    // Four AddListener calls share one component on the object.
    EXPECT_EQ(o.GetComponents<Game::UIEvent>().size(), 1u);

    ASSERT_TRUE(h.ClickObject(o));
    EXPECT_EQ(got, (std::vector<std::string>{"down", "up", "click"}));

    struct Case {
        EventTriggerType type;
        bool forwarded;
    };
    // ListOf gives null for a type that is not forwarded. The five enter, exit and drag types have
    // a list; Scroll and Submit do not.
    for (Case c : {Case{EventTriggerType::PointerEnter, true}, Case{EventTriggerType::PointerExit, true},
                   Case{EventTriggerType::Drag, true}, Case{EventTriggerType::BeginDrag, true},
                   Case{EventTriggerType::EndDrag, true}, Case{EventTriggerType::Scroll, false},
                   Case{EventTriggerType::Submit, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Game::UIEvent::Get(o)->ListOf(c.type) != nullptr, c.forwarded);
    }

    got.clear();
    Game::UIEvent::RemoveListener(o, EventTriggerType::PointerDown, down);
    ASSERT_TRUE(h.ClickObject(o));
    EXPECT_EQ(got, (std::vector<std::string>{"up", "click"}));

    auto& stranger = Node(*canvas, "Stranger");
    Game::UIEvent::RemoveListener(stranger, EventTriggerType::PointerDown, down);
    EXPECT_EQ(Game::UIEvent::Find(stranger), nullptr) << "removing from an unknown object adds nothing";
}

TEST_F(WidgetEffects, TheShineFillsItsMaterialAndSweepsTheWayItIsTurned) {
    auto& o = Node(*canvas, "Shiny", {400, 120});
    auto& light = o.AddComponent<Game::UIFlowLight>();
    light.tintCol = {1.f, 0.9f, 0.5f, 1.f};
    light.directR = true;
    // Called after the fields are set, since it carries the colour and the direction into the
    // material. It is called again below when directR changes.
    light.SetUIFlow();
    const Game::ViewMaterial* m = light.Material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader, "MyGame/UI/Flowlight");
    EXPECT_EQ(m->GetColor("_FlowlightColor"), light.tintCol);
    EXPECT_FLOAT_EQ(m->GetFloat("_MoveSpeed"), 12.f);
    EXPECT_FLOAT_EQ(m->GetFloat("_WidthRate"), 1.f) << "a plain image is its whole texture";
    EXPECT_FLOAT_EQ(m->GetFloat("_ClipSoftX"), 10.f);
    EXPECT_EQ(m->GetInt("_DirectR"), 1);
    ASSERT_NE(light.Band(), nullptr);
    EXPECT_NE(o.FindChild("Flowlight")->GetComponent<engine::RectMask2D>(), nullptr)
        << "the band stays on the image";

    // Only the direction of a single step is compared, not its length. before is read again after
    // the second SetUIFlow, so the other direction is measured from wherever the band then is.
    float before = light.BandCenter();
    light.Advance(0.5f);
    EXPECT_GT(light.BandCenter(), before) << "left to right";
    light.directR = false;
    light.SetUIFlow();
    before = light.BandCenter();
    light.Advance(0.5f);
    EXPECT_LT(light.BandCenter(), before) << "right to left";

    // Without an image there is no material, and Advance must cope with that.
    auto& bare = Node(*canvas, "NoImage", {100, 100}, false).AddComponent<Game::UIFlowLight>();
    EXPECT_EQ(bare.Material(), nullptr);
    bare.Advance(1.f);
}

class WidgetFigures : public widget_test::WidgetTest {
  protected:
    // Builds one of four layouts: rig says whether there is a skeleton at all, child whether it,
    // or an empty object in its place, sits on a first child. The skeleton is added before Init,
    // because callers read the result as soon as this returns.
    Game::UISpineView& View(bool child, bool rig) {
        auto& o = Node(*canvas, "Figure", {300, 300}, false);
        if (rig) {
            auto& holder = child ? engine::SceneObject::Create("Rig", &o) : o;
            holder.AddComponent<engine::SkeletonGraphic>().rigName = "Hero2001";
        } else if (child) {
            engine::SceneObject::Create("Empty", &o);
        }
        auto& v = o.AddComponent<Game::UISpineView>();
        v.Init();
        return v;
    }
};

TEST_F(WidgetFigures, AFigureFindsItsSkeletonOnItselfOrItsFirstChild) {
    struct Case {
        const char* name;
        bool child;
        bool rig;
        const char* error;
    };
    // error is null where a skeleton should be found. The leading space in the last row belongs to
    // the expected text and tells the two failures apart.
    const Case cases[] = {
        {"own", false, true, nullptr},
        {"child", true, true, nullptr},
        {"empty child", true, false, "SkeletonGraphic 初始化失败"},
        {"no child", false, false, " SkeletonGraphic 初始化失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the figure is built, so an error from the previous row cannot satisfy
        // this one.
        h.log.Clear();
        auto& v = View(c.child, c.rig);
        EXPECT_EQ(v.SpineAnimation() != nullptr, c.rig);
        if (c.error) {
            EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, c.error));
            // There is no skeleton to play on; the call only has to return without harm.
            v.PlayAnim(State::Idle, 1);
        }
        EXPECT_EQ(v.Rb(), nullptr) << "screens have no physics";
    }
}

TEST_F(WidgetFigures, AOneShotTellsItsEndOnceAndALoopKeepsGoing) {
    auto& v = View(false, true);
    int finished = 0;
    // The second argument 0 plays the animation once and 1 loops it. Both get three seconds, but
    // only the one-shot calls back, so finished stays at 1 through the walk.
    v.PlayAnim(State::Attack, 0, [&] { ++finished; });
    EXPECT_EQ(v.SpineAnimation()->CurrentName(), "Attack");
    h.RunSeconds(3.0);
    EXPECT_EQ(finished, 1);

    v.PlayAnim(State::Walk, 1, [&] { ++finished; });
    h.RunSeconds(3.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(v.SpineAnimation()->CurrentName(), "Walk");

    h.log.Clear();
    // A state this figure cannot play ends in a logged error.
    v.PlayAnim(State::RePause, 0);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "spine 动画异常:"));
}

TEST_F(WidgetFigures, AFigureMovesShowsAndHides) {
    auto& o = Node(*canvas, "Figure", {300, 300}, false);
    o.AddComponent<engine::SkeletonGraphic>().rigName = "Hero2001";
    // Unlike UISpineView above, this one is used without a call to Init.
    auto& s = o.AddComponent<Game::UISpine>();
    s.OnChangePos({120.f, -40.f});
    EXPECT_EQ(o.GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vec2{120.f, -40.f}));
    s.PlayAnim(State::Idle, true);
    EXPECT_EQ(s.Graphic()->CurrentName(), "Idle");
    // Hide and Show switch the object's own active flag, so whatever hangs under the figure goes
    // with it.
    s.Hide();
    EXPECT_FALSE(o.ActiveSelf());
    s.Show();
    EXPECT_TRUE(o.ActiveSelf());
}

}  // namespace
