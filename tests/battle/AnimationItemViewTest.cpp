/*
 * Checks sprite clips and the two classes that play them, AnimationItemView and AnimationComp. The
 * first tests step an animator by hand or through headless frames and compare its frame, its
 * sprite and the end events it raised. The later ones go through a view or component, which passes
 * the animator's end on to its own listeners. The view must be injected and then initialised
 * before it plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/views/AnimationItemView.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

using engine::SpriteAnimator;
using engine::SpriteClip;

// Four frames at 10 per second: 0.4 s, ending on its end event.
SpriteClip Burst(bool loop = false) {
    SpriteClip c;
    c.name = "Burst";
    c.frames = {"Battle/fx_hit", "Battle/fx_spark", "Battle/fx_explosion", "Battle/fx_smoke"};
    c.frameRate = 10.f;
    c.loop = loop;
    c.events = {{0.4f, "OnAnimEnd"}};
    return c;
}

class SpriteClips : public ::testing::Test {
  protected:
    // Each animator made here reports into the one events list, so a test that makes a second one
    // clears the list first. The sr and conn members follow the last one made.
    SpriteAnimator& Make(SpriteClip clip) {
        auto& o = engine::SceneObject::Create("Fx");
        sr = &o.AddComponent<engine::SpriteRenderer>();
        auto& a = o.AddComponent<SpriteAnimator>();
        a.clips.push_back(std::move(clip));
        conn = a.animationEvent.Connect([this](const std::string& f) { events.push_back(f); });
        return a;
    }
    engine::testing::Headless h;
    engine::SpriteRenderer* sr = nullptr;
    std::vector<std::string> events;
    engine::Connection conn;
};

TEST_F(SpriteClips, FramesFollowClipTimeInEitherDirection) {
    struct Case {
        float speed, start, advance;
        int frame;
        int ends;
    };
    // The frame is the clip time times 10, rounded down and capped at 3. Backward from 0.4, a step
    // of 0.15 leaves 0.25, which is frame 2. A backward run that starts on the end event does not
    // raise it.
    const Case cases[] = {
        {1.f, 0.f, 0.05f, 0, 0},    // inside the first frame
        {1.f, 0.f, 0.25f, 2, 0},    // third frame
        {1.f, 0.f, 0.4f, 3, 1},     // lands on the end: the last frame stays, the end fires
        {1.f, 0.f, 5.f, 3, 1},      // a one-shot clamps at its end and fires once
        {-1.f, 0.4f, 0.15f, 2, 0},  // backward from the end
        {-1.f, 0.4f, 5.f, 0, 0},    // backward never passes the end event
        {0.f, 0.2f, 5.f, 2, 0},     // speed 0 holds
    };
    for (const Case& c : cases) {
        events.clear();
        auto& a = Make(Burst());
        ASSERT_TRUE(a.Play("Burst", c.start));
        a.speed = c.speed;
        a.Advance(c.advance);
        EXPECT_EQ(a.FrameIndex(), c.frame) << c.speed << " " << c.start << " " << c.advance;
        // The renderer must show the sprite that the frame index names.
        EXPECT_EQ(sr->sprite, a.Current()->frames[static_cast<size_t>(c.frame)]);
        EXPECT_EQ(static_cast<int>(events.size()), c.ends) << c.speed << " " << c.start << " " << c.advance;
    }
}

TEST_F(SpriteClips, LoopFiresItsEventEveryCycleAndSmallStepsFireOnce) {
    auto& a = Make(Burst(true));
    a.Play("Burst");
    // The clip passes its end at 0.4 and 0.8 s, which gives two events, and stops 0.2 s into the
    // third cycle, on frame 2.
    a.Advance(1.0f);  // 2.5 cycles in one step
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(a.FrameIndex(), 2);
    events.clear();
    auto& b = Make(Burst());
    b.Play("Burst");
    // Thirty steps make 0.5 s. The end at 0.4 s falls near the 24th step, where rounding may put
    // it on either side, and the steps after it must not fire it again.
    for (int i = 0; i < 30; ++i)
        b.Advance(1.f / 60.f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SpriteClips, HeadlessFramesDriveTheClipAndUnknownClipsLog) {
    auto& a = Make(Burst());
    a.defaultClip = "Burst";
    // Nothing calls Play here: the frames themselves start the default clip and advance it.
    h.RunSeconds(1.0);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(sr->sprite, "Battle/fx_smoke");
    // A failed Play returns false and leaves the current clip in place.
    EXPECT_FALSE(a.Play("Nope"));
    EXPECT_TRUE(h.log.Contains("no clip 'Nope'"));
    EXPECT_EQ(a.CurrentName(), "Burst");
}

class AnimationViews : public SpriteClips {
  protected:
    AnimationViews() {
        // ApplyInstall looks the injector up in the context and fails without it, so it must be
        // installed before that call.
        ctx_.InstallAll(&injector_);
        ctx_.Install(&ctx_);
        ctx_.ApplyInstall();
    }
    Game::AnimationItemView& MakeView() {
        auto& a = Make(Burst());
        auto& v = a.GetObject().AddComponent<Game::AnimationItemView>();
        // Injected by hand, because ApplyInstall reaches only objects installed in the context and
        // this view is not one of them.
        v.InjectFields(injector_);
        v.Init();
        return v;
    }
    // Declared before the injector, which keeps a pointer to it.
    Injection::Context ctx_;
    Injection::Injector injector_{ctx_};
};

TEST_F(AnimationViews, InitPutsTheEffectOnPlayerLayerAboveEarlierViews) {
    auto& v = MakeView();
    EXPECT_EQ(v.GetObject().layer, static_cast<int>(Game::GlobalEnum::Layer::Player));
    EXPECT_EQ(sr->sortingLayer, static_cast<int>(Game::GlobalEnum::SortingLayer::Effect));
    // ShowIndex is shared by all views; just after Init it equals the order of the newest one.
    EXPECT_EQ(sr->sortingOrder, Game::ViewBase::ShowIndex);
    EXPECT_FALSE(v.GetObject().GetComponent<engine::Collider2D>());
}

TEST_F(AnimationViews, PlayRewindAndStopDriveTheAnimator) {
    auto& v = MakeView();
    int ends = 0;
    auto handle = v.AnimationEndEvent.Subscribe([&](Game::AnimationItemView* who) {
        EXPECT_EQ(who, &v);
        ++ends;
    });
    v.PlayAnim("Burst", false);
    EXPECT_EQ(v.Animator()->speed, 1.f);
    EXPECT_EQ(v.Animator()->FrameIndex(), 0);
    h.RunSeconds(1.0);
    EXPECT_EQ(ends, 1);

    // Reverse play starts at the clip's end, on frame 3, with speed -1. After 0.15 s the clip time
    // is about 0.25, so frame 2 shows.
    v.PlayAnim("Burst", true);
    EXPECT_EQ(v.Animator()->speed, -1.f);
    EXPECT_EQ(v.Animator()->FrameIndex(), 3);
    h.RunSeconds(0.15);
    EXPECT_EQ(v.Animator()->FrameIndex(), 2);

    // Stop goes back to frame 0 and sets the speed to 0, so another second moves nothing. The
    // count is still 1, from the forward run.
    v.Stop();
    h.RunSeconds(1.0);
    EXPECT_EQ(v.Animator()->FrameIndex(), 0);
    EXPECT_EQ(v.Animator()->speed, 0.f);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationViews, ARespawnReportsOnlyToItsNewListeners) {
    auto& v = MakeView();
    int first = 0, second = 0;
    auto h1 = v.AnimationEndEvent.Subscribe([&](Game::AnimationItemView*) { ++first; });
    // The handle h1 stays in scope, so it is the Dispose and Init cycle that drops the first
    // listener, not the end of its handle.
    v.Dispose();
    EXPECT_FALSE(v.Inited());
    v.Init();
    auto h2 = v.AnimationEndEvent.Subscribe([&](Game::AnimationItemView*) { ++second; });
    v.PlayAnim("Burst");
    h.RunSeconds(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AnimationViews, WithoutAnAnimatorInitLogsAndPlayDoesNothing) {
    auto& o = engine::SceneObject::Create("Bare");
    auto& v = o.AddComponent<Game::AnimationItemView>();
    v.InjectFields(injector_);
    // Init logs the missing animator and returns normally, so play, stop and the frames after it
    // all run on a view without one.
    v.Init();
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "DropSkillAnimView 初始化失败"));
    v.PlayAnim("Burst");
    v.Stop();
    h.RunFrames(2);
}

TEST_F(AnimationViews, ComponentOnAChildAnimatorRaisesItsEnd) {
    auto& parent = engine::SceneObject::Create("Holder");
    auto& child = engine::SceneObject::Create("Art", &parent);
    child.AddComponent<engine::SpriteRenderer>();
    child.AddComponent<SpriteAnimator>().clips.push_back(Burst());
    // The component sits on the parent and the animator on its child, so it has to search below
    // its own object.
    auto& comp = parent.AddComponent<Game::AnimationComp>();
    int ends = 0;
    auto handle = comp.OnAnimEndEvent.Subscribe([&] { ++ends; });
    comp.PlayAnim("Burst");
    h.RunSeconds(1.0);
    EXPECT_EQ(ends, 1);
    // The reverse run ends at time 0 on frame 0. The end event sits at 0.4, where this run starts,
    // so the count stays 1.
    comp.PlayAnim("Burst", true);
    h.RunSeconds(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(comp.Animator()->FrameIndex(), 0);
}

}  // namespace
