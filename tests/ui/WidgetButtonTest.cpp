/*
 * Clicks buttons and toggles on a test canvas and checks what follows: notifications, the scale
 * pop, the sound and the tutorial events. The harness clock is run between clicks to land inside
 * or after a pop, and widgets that share the canvas are moved apart so that each click meets the
 * right one. Services come from an injection context that only the sound test sets up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "ui/tutorial/GuideBase.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioData.h"
#include "world/AudioMgr.h"
#include "world/LoaderAssetMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

using engine::Vec3;

class WidgetButtons : public widget_test::WidgetTest {
  protected:
    // The scale is set before UIButton is added, so it is in place when the button needs its rest
    // scale. The button gets no services here; a test that wants sound calls InjectFields itself.
    // Two buttons alive at once need different positions.
    Game::UIButton& Button(Vec3 scale = {1.f, 1.f, 1.f}) {
        auto& o = Node(*canvas, "Btn");
        o.GetTransform().localScale = scale;
        return o.AddComponent<Game::UIButton>();
    }
    Vec3 Scale(engine::Component& c) { return c.GetTransform().localScale; }
};

TEST_F(WidgetButtons, AClickNotifiesItsIdThenPopsBackToItsRestScaleInAFifthOfASecond) {
    // A rest scale other than 1 exposes a pop that simply ends at 1.
    auto& b = Button({0.8f, 0.8f, 1.f});
    b.ID = 7;
    std::vector<int> ids;
    auto c = b.OnClickNotify.Connect([&](int id) { ids.push_back(id); });
    int clicks = 0;
    auto c2 = b.onClick.Connect([&] { ++clicks; });

    ASSERT_TRUE(h.ClickObject(b.GetObject()));
    EXPECT_EQ(ids, std::vector<int>{7});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.Pop().Playing());
    h.RunSeconds(0.1);
    EXPECT_TRUE(b.Pop().Playing()) << "the pop lasts 0.2 s";
    // 0.1 + 0.15 makes 0.25 s, past the 0.2 s of the pop.
    h.RunSeconds(0.15);
    EXPECT_FALSE(b.Pop().Playing());
    EXPECT_EQ(Scale(b), (Vec3{0.8f, 0.8f, 1.f}));
}

TEST_F(WidgetButtons, EveryClickPlaysTheButtonSoundOnceAtSevenTenths) {
    // The context receives plain pointers, so these owners are declared before it and are
    // destroyed after it.
    auto timer = std::make_unique<Game::Core::Timer>();
    auto loader = std::make_unique<Game::LoaderAssetMgr>();
    auto audio = std::make_unique<Game::AudioMgr>();
    Injection::Context ctx;
    Injection::Injector injector(ctx);
    ctx.InstallAll(timer.get(), loader.get(), audio.get(), &injector);
    // Has to run before InjectFields below, so that the services are installed when the widgets
    // ask for them.
    ctx.ApplyInstall();

    auto& b = Button();
    b.InjectFields(injector);
    auto& t = Node(*canvas, "Tab").AddComponent<Game::MyToggle>();
    t.GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, 300.f};
    t.InjectFields(injector);
    auto& silent = Button();
    silent.GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, -300.f};

    ASSERT_TRUE(h.ClickObject(b.GetObject()));
    ASSERT_TRUE(h.ClickObject(t.GetObject()));
    ASSERT_TRUE(h.ClickObject(silent.GetObject()));  // no audio service: clicks without a sound
    h.RunFrames(3);
    auto played = audio->Instances("610002");
    // Three clicks but two sounds: the button and the toggle were injected, the third widget was
    // not.
    ASSERT_EQ(played.size(), 2u);
    for (const auto& p : played) {
        EXPECT_FLOAT_EQ(p->Volume(), 0.7f);
        EXPECT_FALSE(p->Loop());
    }
    // Called by hand while the context and the other services still exist.
    audio->Dispose();
}

TEST_F(WidgetButtons, APressDuringThePopSettlesOnTheRestScaleNotOnAHalfWayOne) {
    struct Case {
        const char* name;
        double secondClickAfter;
    };
    // All three delays are shorter than the 0.2 s pop, so the second click always meets a button
    // whose pop is still running.
    for (Case k : {Case{"early", 0.03}, Case{"middle", 0.1}, Case{"late", 0.17}}) {
        SCOPED_TRACE(k.name);
        auto& b = Button({0.8f, 0.8f, 1.f});
        ASSERT_TRUE(h.ClickObject(b.GetObject()));
        h.RunSeconds(k.secondClickAfter);
        ASSERT_TRUE(h.ClickObject(b.GetObject()));
        // Read right after the second press. If the current scale were taken as the new rest
        // scale, repeated clicks would make the button drift in size.
        EXPECT_EQ(b.Pop().RestScale(), (Vec3{0.8f, 0.8f, 1.f}));
        h.RunSeconds(0.3);
        EXPECT_EQ(Scale(b), (Vec3{0.8f, 0.8f, 1.f}));
        // The next round puts its button in the same place, so this one has to be gone before that
        // click.
        engine::SceneObject::Destroy(b.GetObject());
        h.RunFrames(1);
    }
}

TEST_F(WidgetButtons, HidingAButtonMidPopLeavesItAtItsRestScale) {
    auto& b = Button({1.f, 1.f, 1.f});
    ASSERT_TRUE(h.ClickObject(b.GetObject()));
    h.RunSeconds(0.05);
    b.GetObject().SetActive(false);
    // No frame runs between hiding and this check, so the scale must be restored by the hiding
    // itself. Otherwise the button could come back at a half-way size.
    EXPECT_EQ(Scale(b), (Vec3{1.f, 1.f, 1.f}));
    b.GetObject().SetActive(true);
    h.RunSeconds(0.3);
    EXPECT_EQ(Scale(b), (Vec3{1.f, 1.f, 1.f}));
}

TEST_F(WidgetButtons, AClickOnATutorialAnchorClosesTheOverlayThenCompletesTheStep) {
    auto& o = Node(*canvas, "Anchored");
    Game::UIButton* made = nullptr;
    {
        // The anchor gets its ids inside the scope, so they are set before the button wakes. The
        // scope must end before the click.
        engine::SceneObject::BuildScope scope;  // as a document builds it: read first, then awake
        o.AddComponent<Game::GuideBase>().allGuideIds = {3, 4};
        made = &o.AddComponent<Game::UIButton>();
    }
    auto& b = *made;
    std::vector<std::string> order;
    auto close = Game::EventManager::CloseGuideEvent.Subscribe([&] { order.push_back("close"); });
    auto next = Game::EventManager::OnGuideExcuseEvent.Subscribe([&] { order.push_back("next"); });

    ASSERT_TRUE(h.ClickObject(b.GetObject()));
    EXPECT_EQ(order, (std::vector<std::string>{"close", "next"}));
    // Still the first of {3, 4}: the click announces the step but does not take it off the list.
    EXPECT_EQ(b.Guide()->Peek(), 3) << "the anchor's steps are untouched by a click";

    order.clear();
    // A button without an anchor must send neither event.
    auto& plain = Button();
    plain.GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, 300.f};
    ASSERT_TRUE(h.ClickObject(plain.GetObject()));
    EXPECT_TRUE(order.empty());
}

TEST_F(WidgetButtons, AnIgnoreAlphaButtonLetsClicksThroughItsClearPixels) {
    auto& o = Node(*canvas, "Round");
    auto& b = o.AddComponent<Game::UIIgnoreAlphaButton>();
    EXPECT_FLOAT_EQ(b.alpahThreshold, 0.1f);
    // Checks that the button's threshold reaches the image on the same object; no click is made
    // here.
    EXPECT_FLOAT_EQ(o.GetComponent<engine::Image>()->alphaHitTestMinimumThreshold, 0.1f);
}

TEST_F(WidgetButtons, ABornButtonTakesNoClicks) {
    auto& o = Node(*canvas, "Born");
    auto& b = o.AddComponent<Game::UIBornButton>();
    int clicks = 0;
    auto c = b.onClick.Connect([&] { ++clicks; });
    // ClickObject succeeds because the object is hit; it is the button that keeps the click from
    // its listeners.
    ASSERT_TRUE(h.ClickObject(o));
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetButtons, AToggleFlipsAndPopsLikeAButton) {
    auto& o = Node(*canvas, "Toggle");
    o.GetTransform().localScale = {0.9f, 0.9f, 1.f};
    auto& t = o.AddComponent<Game::MyToggle>();
    ASSERT_TRUE(h.ClickObject(o));
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(t.Pop().Playing());
    // The second click falls into the running pop. It must still flip the toggle back, and the
    // scale must settle at 0.9 rather than at a value from mid-pop.
    h.RunSeconds(0.05);
    ASSERT_TRUE(h.ClickObject(o));
    EXPECT_FALSE(t.IsOn());
    h.RunSeconds(0.3);
    EXPECT_EQ(o.GetTransform().localScale, (Vec3{0.9f, 0.9f, 1.f}));
}

}  // namespace
